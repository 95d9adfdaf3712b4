// Module-private. Bullet shapes for Collider3D, and conversions between the engine's
// vector types and Bullet's.
#pragma once

#include <btBulletCollisionCommon.h>

#include <memory>

#include "platform/core/GlmConvert.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsComponents.h"

namespace pa::physics_detail {

inline btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 toVec3(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// The dimensions of a built shape, in world units, for the world's own contact tests.
// A capsule lies along its object's y axis; one no longer than its diameter is a sphere.
struct ShapeGeometry {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Sphere;
    // Box: half its edge lengths.
    Vec3 half{0.0f};
    // Sphere and capsule.
    float radius = 0.0f;
    // Capsule: half the length of the segment between the centres of its caps.
    float halfSegment = 0.0f;
};

// The collider's dimensions at the given world scale (the object's lossyScale) in
// `geometry`; returns Bullet's shape for a box, the one shape Bullet is asked about (two
// boxes), and null for the others, which the world tests on its own.
std::unique_ptr<btCollisionShape> makeShape(const Collider3D& collider, Vec3 scale,
                                            ShapeGeometry& geometry);

}  // namespace pa::physics_detail
