#include "app/render/Particles.h"

#include <cmath>
#include <cstdint>

#include "platform/render/RenderComponents.h"

namespace app {

namespace {

constexpr float kGravity = 4.0f;

// A fixed scatter of directions: hashed, so that no random state is needed.
float hashUnit(std::uint32_t n) {
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    return static_cast<float>(n & 0xffffffu) / static_cast<float>(0xffffffu);
}

pa::Vec3 direction(int i) {
    auto k = static_cast<std::uint32_t>(i) * 2u;
    float z = hashUnit(k) * 1.6f - 0.6f;  // mostly upwards
    float phi = hashUnit(k + 1u) * 6.2831853f;
    float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), z, r * std::sin(phi)};
}

}  // namespace

void addParticles(const pa::ParticleEffect& effect, pa::Vec3 origin, float size, double now,
                  std::vector<MeshInstance>& out) {
    if (effect.burstTime < 0.0) return;
    const auto age = static_cast<float>(now - effect.burstTime);
    if (age < 0.0f || age >= effect.duration) return;
    const float life = 1.0f - age / effect.duration;
    const float edge = size * life;
    for (int i = 0; i < effect.count; ++i) {
        pa::Vec3 d = direction(i);
        // Each particle has its own speed so the burst is a cloud, not a shell.
        float speed =
            effect.speed * (0.5f + 0.5f * hashUnit(static_cast<std::uint32_t>(i) + 7919u));
        pa::Vec3 p = origin + d * speed * age - pa::Vec3(0.0f, 0.5f * kGravity * age * age, 0.0f);
        out.push_back({{edge, 0.0f, 0.0f, p.x},
                       {0.0f, edge, 0.0f, p.y},
                       {0.0f, 0.0f, edge, p.z},
                       effect.color,
                       1.0f});
    }
}

}  // namespace app
