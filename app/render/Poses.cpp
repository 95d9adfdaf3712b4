#include "app/render/Poses.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GlmConvert.h"

namespace app {

namespace {

constexpr float kTwoPi = 6.28318530718f;

float wave(float seconds, float hertz) {
    return std::sin(kTwoPi * hertz * seconds);
}

// Eases from 0 to 1 over `span` seconds.
float easeIn(float seconds, float span) {
    float t = std::clamp(seconds / span, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

PoseSample samplePose(std::string_view pose, float seconds, float height) {
    PoseSample p;
    const float t = std::max(0.0f, seconds);
    const float h = std::max(0.0f, height);
    if (pose == "idle") {
        // Slow breathing: a small rise and swell.
        p.offset.y = 0.015f * h * wave(t, 0.5f);
        p.scale.y = 1.0f + 0.02f * wave(t, 0.5f);
    } else if (pose == "walk") {
        // Two steps a second: a bounce per step, a roll from foot to foot, leaning in.
        p.offset.y = 0.06f * h * std::fabs(wave(t, 1.0f));
        p.euler = {6.0f, 0.0f, 7.0f * wave(t, 1.0f)};
    } else if (pose == "punch") {
        // A jab every 0.6 s: lunge and pitch forward, twist the shoulders.
        float jab = std::max(0.0f, wave(t, 1.0f / 0.6f));
        p.offset.z = 0.25f * h * jab;
        p.euler = {18.0f * jab, 25.0f * jab, 0.0f};
    } else if (pose == "dance") {
        // Hops twice a second while turning side to side and rocking.
        p.offset.y = 0.12f * h * std::fabs(wave(t, 1.0f));
        p.euler = {0.0f, 35.0f * wave(t, 0.5f), 12.0f * wave(t, 1.0f)};
    } else if (pose == "lost") {
        // Slumps forward and sinks within half a second, then shakes its head slowly.
        float slump = easeIn(t, 0.5f);
        p.euler = {40.0f * slump, 8.0f * slump * wave(t, 0.7f), 0.0f};
        p.scale.y = 1.0f - 0.2f * slump;
        p.offset.y = -0.1f * h * slump;
    }
    return p;
}

glm::mat4 poseMatrix(const PoseSample& pose) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), pa::toGlm(pose.offset));
    m *= glm::mat4_cast(pa::toGlm(pa::rotationFromEuler(pose.euler)));
    return glm::scale(m, pa::toGlm(pose.scale));
}

}  // namespace app
