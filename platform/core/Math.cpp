#include "platform/core/Math.h"

#include <cmath>

#include "platform/core/GlmConvert.h"

namespace pa {

namespace {

float wrapDegrees(float d) {
    float w = std::fmod(d, 360.0f);
    if (w < 0.0f) w += 360.0f;
    // fmod of a value just below 0 can round up to exactly 360.
    return w >= 360.0f ? 0.0f : w;
}

// glm::angleAxis with the portable sine and cosine.
glm::quat aboutAxis(float radians, Vec3 axis) {
    const float half = radians * 0.5f;
    return glm::quat(portableCos(half), toGlm(axis) * portableSin(half));
}

}  // namespace

float portableSin(float radians) {
    return static_cast<float>(std::sin(static_cast<double>(radians)));
}

float portableCos(float radians) {
    return static_cast<float>(std::cos(static_cast<double>(radians)));
}

float portableAsin(float x) {
    return static_cast<float>(std::asin(static_cast<double>(x)));
}

float portableAtan2(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

Quat rotationFromEuler(Vec3 degrees) {
    glm::vec3 r = glm::radians(toGlm(degrees));
    glm::quat qx = aboutAxis(r.x, kWorldRight);
    glm::quat qy = aboutAxis(r.y, kWorldUp);
    glm::quat qz = aboutAxis(r.z, kWorldForward);
    return fromGlm(qy * qx * qz);
}

Vec3 eulerFromRotation(Quat rotation) {
    // glm matrices are column-major: m[col][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(toGlm(rotation)));
    auto at = [&](int row, int col) { return m[col][row]; };
    float sx = glm::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = portableAsin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = portableAtan2(at(0, 2), at(2, 2));
        z = portableAtan2(at(1, 0), at(1, 1));
    } else {
        // Looking straight up or down: fold the roll into the yaw.
        y = portableAtan2(-at(2, 0), at(0, 0));
        z = 0.0f;
    }
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    return {wrapDegrees(d.x), wrapDegrees(d.y), wrapDegrees(d.z)};
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    float len = length(forward);
    if (!(len > 1e-6f)) return identityRotation();
    Vec3 f = forward / len;
    Vec3 u = up;
    // Straight up or down along `up`: any perpendicular up will do; keep it stable.
    if (std::abs(dot(f, normalize(u))) > 0.9999f) u = kWorldForward;
    Vec3 r = normalize(cross(u, f));
    Vec3 realUp = cross(f, r);
    glm::mat3 m(toGlm(r), toGlm(realUp), toGlm(f));
    return fromGlm(glm::normalize(glm::quat_cast(m)));
}

Quat rotationAboutUp(float degrees) {
    return fromGlm(aboutAxis(glm::radians(degrees), kWorldUp));
}

}  // namespace pa
