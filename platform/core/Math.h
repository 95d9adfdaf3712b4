// Vector and rotation types of the engine layer. World units, y up, z forward;
// angles in degrees at every public boundary. The identity rotation faces +z.
#pragma once

#include <algorithm>
#include <climits>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pa {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kWorldUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kWorldForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kWorldRight{1.0f, 0.0f, 0.0f};

// Integer steps on values read from the save store, which may hold any int: the result
// stops at the ends of the int range instead of overflowing.
inline int saturatingAdd(int a, int b) {
    const long long r = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(r, INT_MIN, INT_MAX));
}
inline int saturatingMul(int a, int b) {
    const long long r = static_cast<long long>(a) * b;
    return static_cast<int>(std::clamp<long long>(r, INT_MIN, INT_MAX));
}

inline Quat identityRotation() {
    return Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// Rotation from Euler angles in degrees, applied about z, then x, then y.
Quat rotationFromEuler(Vec3 degrees);

// Inverse of rotationFromEuler; each angle in [0, 360).
Vec3 eulerFromRotation(Quat rotation);

// Rotation whose forward (+z) points along `forward` with `up` as close to world up as
// possible. A zero (or near-zero) vector gives the identity.
Quat lookRotation(Vec3 forward, Vec3 up = kWorldUp);

// Rotation of `degrees` about the world up axis.
Quat rotationAboutUp(float degrees);

}  // namespace pa
