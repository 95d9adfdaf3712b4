// The engine's vector, rotation and matrix types as glm's and back, for engine code that does
// glm math on them (transforms, physics, navigation, drawing). Copies value for value, so
// a round trip gives the same bits. Game code does not need this header.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Math.h"

namespace pa {

inline glm::vec2 toGlm(Vec2 v) {
    return glm::vec2(v.x, v.y);
}
inline glm::vec3 toGlm(Vec3 v) {
    return glm::vec3(v.x, v.y, v.z);
}
inline glm::vec4 toGlm(Vec4 v) {
    return glm::vec4(v.x, v.y, v.z, v.w);
}
inline Vec2 fromGlm(glm::vec2 v) {
    return Vec2(v.x, v.y);
}
inline Vec3 fromGlm(glm::vec3 v) {
    return Vec3(v.x, v.y, v.z);
}
inline Vec4 fromGlm(glm::vec4 v) {
    return Vec4(v.x, v.y, v.z, v.w);
}
inline glm::quat toGlm(Quat q) {
    return glm::quat(q.w, q.x, q.y, q.z);
}
inline Quat fromGlm(const glm::quat& q) {
    return Quat(q.w, q.x, q.y, q.z);
}
inline glm::mat4 toGlm(const Mat4& m) {
    return glm::mat4(toGlm(m[0]), toGlm(m[1]), toGlm(m[2]), toGlm(m[3]));
}
inline Mat4 fromGlm(const glm::mat4& m) {
    return Mat4(fromGlm(m[0]), fromGlm(m[1]), fromGlm(m[2]), fromGlm(m[3]));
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
