// Module-private. Bullet shapes for Collider3D, and conversions between the engine's
// vector types and Bullet's.
#pragma once

#include <btBulletCollisionCommon.h>

#include <memory>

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

// The collider's shape at the given world scale (the object's lossyScale).
std::unique_ptr<btCollisionShape> makeShape(const Collider3D& collider, Vec3 scale);

}  // namespace pa::physics_detail
