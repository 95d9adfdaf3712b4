// Module-private. The world's own closest-point tests for the shape pairs games use most
// (sphere, capsule and box, but two boxes), exact and far cheaper than Bullet's general
// GJK and EPA; the narrowphase asks Bullet only about two boxes.
#pragma once

#include <algorithm>

#include "platform/core/Math.h"
#include "platform/physics/detail/Shapes3D.h"

namespace pa::physics_detail {

// A shape placed in the world: its centre and rotation.
struct PlacedShape {
    const ShapeGeometry& geometry;
    Vec3 centre;
    Quat rotation;
};

// How two shapes meet: `normal` (unit) points from b towards a, `depth` is their overlap
// along it, negative for the gap between them.
struct Proximity {
    Vec3 normal{0.0f, 1.0f, 0.0f};
    float depth = 0.0f;
};

// Fills `out` for a and b and returns true, or returns false for two boxes, which this
// does not handle.
bool proximity(const PlacedShape& a, const PlacedShape& b, Proximity& out);

// A round shape's axis in the world, end to end; both ends are the centre for a sphere.
struct Segment {
    Vec3 p;
    Vec3 q;
};
Segment segmentOf(const PlacedShape& s);

// A segment with what every closest-point query along it works out the same: q - p and
// its squared length.
struct Axis {
    Segment ends;
    Vec3 along;
    float length2;
};
Axis axisOf(const Segment& s);

// The point of the axis closest to `x` (its first end when it has no length). Inline, as
// the walker's test of each ball below is.
inline Vec3 closestOnAxis(const Axis& s, Vec3 x) {
    constexpr float kNoLength = 1e-12f;
    if (s.length2 <= kNoLength) return s.ends.p;
    return s.ends.p + s.along * std::clamp(pa::dot(x - s.ends.p, s.along) / s.length2, 0.0f, 1.0f);
}

// proximity(a sphere of radius `r` at `x`, the box of half extents `h` at the origin) in
// the box's space, to the bit: a field of falling balls over the ground asks it of each
// ball every step, so it is inline.
inline Proximity ballAgainstBox(Vec3 x, float r, Vec3 h) {
    Proximity out;
    const bool outside =
        x.x < -h.x || x.x > h.x || x.y < -h.y || x.y > h.y || x.z < -h.z || x.z > h.z;
    if (!outside) {
        // A centre inside leaves by the nearest face.
        const Vec3 gap = h - pa::abs(x);
        const int i = gap.x <= gap.y && gap.x <= gap.z ? 0 : (gap.y <= gap.z ? 1 : 2);
        Vec3 n(0.0f);
        n[i] = x[i] < 0.0f ? -1.0f : 1.0f;
        out = {n, gap[i] + r};
        return out;
    }
    const Vec3 d = x - pa::clamp(x, -h, h);
    const float len = pa::length(d);
    out.normal = len > 1e-9f ? d / len : Vec3(0.0f, 1.0f, 0.0f);
    out.depth = r - len;
    return out;
}

// proximity(a, a sphere of `radius` at `centre`) for a sphere or capsule `a` whose
// segmentOf gives `axis`, to the bit: a walker over many balls places its own shape once.
void roundAgainstBall(const PlacedShape& a, const Axis& axis, Vec3 centre, float radius,
                      Proximity& out);
// The depth alone of roundAgainstBall, to the bit: a walker that asks only whether it
// touches each of thousands of balls skips the normal.
inline float roundAgainstBallDepth(const PlacedShape& a, const Axis& axis, Vec3 centre,
                                   float radius) {
    const Vec3 x =
        a.geometry.kind == ShapeGeometry::Kind::Sphere ? axis.ends.p : closestOnAxis(axis, centre);
    return a.geometry.radius + radius - pa::length(x - centre);
}

}  // namespace pa::physics_detail
