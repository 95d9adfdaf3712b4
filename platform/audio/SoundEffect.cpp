#include "platform/audio/SoundEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace pa {

const char* waveName(Wave wave) {
    switch (wave) {
        case Wave::Square:
            return "square";
        case Wave::Saw:
            return "saw";
        case Wave::Triangle:
            return "triangle";
        case Wave::Sine:
            return "sine";
        case Wave::Noise:
            return "noise";
    }
    return "square";
}

namespace {

// A small fixed generator: every render of an effect sounds the same.
class NoiseSource {
public:
    // In [-1, 1].
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    std::uint32_t state_ = 22222u;
};

// The oscillator at `phase` in [0, 1).
float oscillate(Wave wave, float phase, float held) {
    switch (wave) {
        case Wave::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Wave::Saw:
            return 2.0f * phase - 1.0f;
        case Wave::Triangle:
            return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
        case Wave::Sine:
            return std::sin(2.0f * std::numbers::pi_v<float> * phase);
        case Wave::Noise:
            return held;
    }
    return 0.0f;
}

}  // namespace

Pcm synthesize(const SoundParams& p, int sampleRate) {
    const auto count = static_cast<std::size_t>(
        std::max(1.0f, std::round(p.length * static_cast<float>(sampleRate))));
    Pcm out(count);
    const float rate = static_cast<float>(sampleRate);
    const float last = static_cast<float>(count - 1);
    const float attackSamples = p.attack * rate;
    const float releaseSamples = p.release * rate;
    // The exponential glide as one factor a sample, in double so that it lands on the end
    // pitch after a few hundred thousand steps.
    const double glide =
        last > 0.0f ? std::pow(static_cast<double>(p.endHz) / p.startHz, 1.0 / last) : 1.0;
    double hz = p.startHz;
    NoiseSource noise;
    float phase = 0.0f;
    float held = noise.next();
    for (std::size_t i = 0; i < count; ++i) {
        const float at = static_cast<float>(i);
        float envelope = 1.0f;
        if (attackSamples > 0.0f && at < attackSamples) envelope = at / attackSamples;
        if (releaseSamples > 0.0f && last - at < releaseSamples)
            envelope = std::min(envelope, (last - at) / releaseSamples);
        if (i == count - 1) envelope = 0.0f;
        const float wave = oscillate(p.wave, phase, held);
        const float sample = wave * (1.0f - p.noise) + noise.next() * p.noise;
        out[i] = std::clamp(sample, -1.0f, 1.0f) * envelope * p.volume;
        const float before = phase;
        phase += static_cast<float>(hz) / rate;
        hz *= glide;
        // A step is under half a period (20 kHz at most against 44.1 kHz).
        if (phase >= 1.0f) phase -= 1.0f;
        // Noise takes a new value every half period.
        if ((before < 0.5f) != (phase < 0.5f)) held = noise.next();
    }
    return out;
}

}  // namespace pa
