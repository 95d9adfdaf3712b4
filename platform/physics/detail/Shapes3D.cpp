#include "platform/physics/detail/Shapes3D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Constants.h"

namespace pa::physics_detail {

namespace {

// Bullet keeps a box's margin inside its extents; a margin thicker than the box would
// turn it inside out, so thin boxes get a thinner one.
constexpr float kBoxMargin = 0.04f;
constexpr float kMinExtent = kMinShapeExtent;

}  // namespace

std::unique_ptr<btCollisionShape> makeShape(const Collider3D& collider, Vec3 scale,
                                            ShapeGeometry& geometry) {
    using Kind = ShapeGeometry::Kind;
    Vec3 s = pa::abs(scale);
    switch (collider.shape) {
        case Collider3D::Shape::Box: {
            Vec3 half = pa::max(collider.size * s * 0.5f, Vec3(kMinExtent));
            auto box = std::make_unique<btBoxShape>(toBt(half));
            float smallest = std::min({half.x, half.y, half.z});
            box->setMargin(std::min(kBoxMargin, smallest * 0.25f));
            geometry = {Kind::Box, half, 0.0f, 0.0f};
            return box;
        }
        case Collider3D::Shape::Sphere: {
            float r = std::max(collider.radius * std::max({s.x, s.y, s.z}), kMinExtent);
            geometry = {Kind::Sphere, Vec3(0.0f), r, 0.0f};
            return nullptr;
        }
        case Collider3D::Shape::Capsule: {
            float r = std::max(collider.radius * std::max(s.x, s.z), kMinExtent);
            float h = collider.height * s.y;
            // The caps are part of the height; a capsule no longer than its diameter is a ball.
            if (h <= 2.0f * r) {
                geometry = {Kind::Sphere, Vec3(0.0f), r, 0.0f};
                return nullptr;
            }
            geometry = {Kind::Capsule, Vec3(0.0f), r, 0.5f * h - r};
            return nullptr;
        }
    }
    geometry = {Kind::Sphere, Vec3(0.0f), 0.5f, 0.0f};
    return nullptr;
}

}  // namespace pa::physics_detail
