// Procedural poses for the animation controllers: the whole object bobs, sways, lunges
// or slumps, so that a player can tell walking, idling, punching, dancing and a lost
// character apart without skeletal animation.
#pragma once

#include <glm/ext/matrix_float4x4.hpp>
#include <string_view>

#include "platform/core/Math.h"

namespace app {

// A pose is applied in the object's own frame, between its rotation and its scale.
struct PoseSample {
    // Offset in the parent's units, along the object's own axes.
    pa::Vec3 offset{0.0f};
    // Euler degrees (x pitches forward, y turns, z rolls), applied z, x, then y.
    pa::Vec3 euler{0.0f};
    // Multiplies the object's scale.
    pa::Vec3 scale{1.0f};
};

// The pose named `pose` ("walk", "idle", "punch", "dance", "lost"; anything else is the
// rest pose) `seconds` after the controller was set, for an object `height` tall.
PoseSample samplePose(std::string_view pose, float seconds, float height);

// The pose as a matrix.
glm::mat4 poseMatrix(const PoseSample& pose);

}  // namespace app
