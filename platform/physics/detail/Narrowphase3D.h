// Module-private. The narrowphase, run on one pair at a time: the closest points of two
// shapes, with nothing kept between steps, so a pair costs only in the steps in which the
// world asks about it. The world's own tests (Proximity3D.h) answer for every pair but
// two boxes, which go to Bullet.
#pragma once

#include <btBulletCollisionCommon.h>

#include <cstddef>
#include <cstdint>

#include "platform/physics/detail/Entry3D.h"
#include "platform/physics/detail/Proximity3D.h"

namespace pa::physics_detail {

// A gap this small still counts as touching, so that a body lying on the ground (or on
// a kinematic platform) does not flicker between touching and not.
inline constexpr float kTouchSlop = 0.001f;

class Narrowphase3D {
public:
    Narrowphase3D();
    Narrowphase3D(const Narrowphase3D&) = delete;
    Narrowphase3D& operator=(const Narrowphase3D&) = delete;

    // Fills `out` with the deepest point of the two shapes, when they overlap or lie
    // within kTouchSlop of each other, and returns true; false when they are apart.
    bool touch(Entry3D& a, Entry3D& b, Touch& out);
    // The same for `a` and a ball (a sphere collider of id `ballId`, entry `ball`) at
    // `centre`, of `radius` world units, without reading the ball's entry.
    bool touchBall(Entry3D& a, Entry3D& ball, std::uint32_t ballId, Vec3 centre, float radius,
                   Touch& out);
    // Whether touchBall would find them touching, without the touch. Inline: a walker in a
    // pile asks it of thousands of balls a step.
    bool touchesBall(Entry3D& a, Vec3 centre, float radius) {
        // As keep() tells them, a depth that is not a number included.
        if (a.geometry.kind == ShapeGeometry::Kind::Box)
            return !(ballProximity(a, centre, radius).depth < -kTouchSlop);
        ++tests_;
        const PlacedShape placed{a.geometry, a.origin, a.rotation};
        return !(roundAgainstBallDepth(placed, axisPlaced(a), centre, radius) < -kTouchSlop);
    }
    // Pairs tested since the last call.
    std::size_t takeTests();

private:
    bool bulletTouch(Entry3D& a, Entry3D& b, Touch& out);
    // The closest points of `a` and the ball.
    Proximity ballProximity(Entry3D& a, Vec3 centre, float radius);
    // Fills `out` from the closest points `p` of a and b when they touch.
    static bool keep(Entry3D& a, std::uint32_t aId, Entry3D& b, std::uint32_t bId,
                     const Proximity& p, Touch& out);

    // The axis of the last round shape tested against balls, and the pose and geometry
    // it was placed from: a walker meets thousands of balls in a step.
    struct PlacedAxis {
        const Entry3D* entry = nullptr;
        Vec3 origin{0.0f};
        Quat rotation;
        float halfSegment = 0.0f;
        Axis axis{};
    };
    PlacedAxis lastAxis_;
    // The axis of round shape `a` as placed now, worked out again only when it moved.
    const Axis& axisPlaced(const Entry3D& a) {
        PlacedAxis& last = lastAxis_;
        if (last.entry != &a || !(last.origin == a.origin) || !(last.rotation == a.rotation) ||
            last.halfSegment != a.geometry.halfSegment)
            last = {&a, a.origin, a.rotation, a.geometry.halfSegment,
                    axisOf(segmentOf({a.geometry, a.origin, a.rotation}))};
        return last.axis;
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDispatcherInfo info_;
    btPersistentManifold manifold_;
    std::size_t tests_ = 0;
};

}  // namespace pa::physics_detail
