// The engine's rotation and matrix types as glm's and back, for engine code that does
// glm math on them (transforms, physics, navigation, drawing). Copies value for value, so
// a round trip gives the same bits. Game code does not need this header.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Math.h"

namespace pa {

inline glm::quat toGlm(Quat q) {
    return glm::quat(q.w, q.x, q.y, q.z);
}
inline Quat fromGlm(const glm::quat& q) {
    return Quat(q.w, q.x, q.y, q.z);
}
inline glm::mat4 toGlm(const Mat4& m) {
    return glm::mat4(m[0], m[1], m[2], m[3]);
}
inline Mat4 fromGlm(const glm::mat4& m) {
    return Mat4(m[0], m[1], m[2], m[3]);
}

// glm's results on the engine's types.
inline Quat inverse(Quat q) {
    return fromGlm(glm::inverse(toGlm(q)));
}
inline Quat normalize(Quat q) {
    return fromGlm(glm::normalize(toGlm(q)));
}
inline Mat4 inverse(const Mat4& m) {
    return fromGlm(glm::inverse(toGlm(m)));
}

}  // namespace pa
