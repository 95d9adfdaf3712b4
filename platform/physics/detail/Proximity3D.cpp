#include "platform/physics/detail/Proximity3D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pa::physics_detail {

// A sphere is a segment of no length.
Segment segmentOf(const PlacedShape& s) {
    if (s.geometry.halfSegment == 0.0f) return {s.centre, s.centre};
    const Vec3 axis = s.rotation * Vec3(0.0f, s.geometry.halfSegment, 0.0f);
    return {s.centre - axis, s.centre + axis};
}

Axis axisOf(const Segment& s) {
    const Vec3 d = s.q - s.p;
    return {s, d, pa::dot(d, d)};
}

namespace {

using Kind = ShapeGeometry::Kind;

constexpr float kTiny = 1e-12f;

Vec3 closestOnSegment(const Segment& s, Vec3 x) {
    return closestOnAxis(axisOf(s), x);
}

// The closest points of two segments (`on1` on s1, `on2` on s2).
void closestOfSegments(const Segment& s1, const Segment& s2, Vec3& on1, Vec3& on2) {
    const Vec3 d1 = s1.q - s1.p;
    const Vec3 d2 = s2.q - s2.p;
    const Vec3 r = s1.p - s2.p;
    const float a = pa::dot(d1, d1);
    const float e = pa::dot(d2, d2);
    const float f = pa::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kTiny && e <= kTiny) {
        on1 = s1.p;
        on2 = s2.p;
        return;
    }
    if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = pa::dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = pa::dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments: any s will do; take the start.
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    on1 = s1.p + d1 * s;
    on2 = s2.p + d2 * t;
}

// Two balls around the closest points `a` and `b` of their cores. Cores that meet push
// apart along x, as Bullet's sphere pair does.
Proximity balls(Vec3 a, float ra, Vec3 b, float rb) {
    const Vec3 d = a - b;
    const float len = pa::length(d);
    Proximity out;
    out.normal = len > 1e-6f ? d / len : Vec3(1.0f, 0.0f, 0.0f);
    out.depth = ra + rb - len;
    return out;
}

// The closest point of the box (half extents `h`, at the origin of its own space) to `x`.
Vec3 clampToBox(Vec3 x, Vec3 h) {
    return pa::clamp(x, -h, h);
}

// Whether the segment (box space) passes through the box.
bool segmentMeetsBox(const Segment& s, Vec3 h) {
    float t0 = 0.0f;
    float t1 = 1.0f;
    const Vec3 d = s.q - s.p;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) <= 1e-9f) {
            if (s.p[i] < -h[i] || s.p[i] > h[i]) return false;
            continue;
        }
        float ta = (-h[i] - s.p[i]) / d[i];
        float tb = (h[i] - s.p[i]) / d[i];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

// The least push that takes a segment passing through the box out of it (box space):
// separating axes of a box and a segment are the box's faces and the crosses of the
// segment with the box's edges.
Proximity segmentOutOfBox(const Segment& s, Vec3 h) {
    const Vec3 mid = (s.p + s.q) * 0.5f;
    const Vec3 half = (s.q - s.p) * 0.5f;
    Proximity best;
    best.depth = std::numeric_limits<float>::max();
    auto tryAxis = [&](Vec3 axis) {
        const float boxReach =
            h.x * std::abs(axis.x) + h.y * std::abs(axis.y) + h.z * std::abs(axis.z);
        const float along = pa::dot(mid, axis);
        const float overlap = boxReach + std::abs(pa::dot(half, axis)) - std::abs(along);
        if (overlap < best.depth) {
            best.depth = overlap;
            best.normal = along < 0.0f ? -axis : axis;
        }
    };
    for (int i = 0; i < 3; ++i) {
        Vec3 axis(0.0f);
        axis[i] = 1.0f;
        tryAxis(axis);
    }
    for (int i = 0; i < 3; ++i) {
        Vec3 edge(0.0f);
        edge[i] = 1.0f;
        const Vec3 c = pa::cross(half, edge);
        const float len = pa::length(c);
        if (len > 1e-6f) tryAxis(c / len);
    }
    return best;
}

// The closest points of a segment and a box (box space) that it does not pass through:
// an end of the segment against the box, or the segment against one of the box's edges.
void closestOfSegmentAndBox(const Segment& s, Vec3 h, Vec3& onSegment, Vec3& onBox) {
    float best = std::numeric_limits<float>::max();
    auto keep = [&](Vec3 x, Vec3 y) {
        const Vec3 d = x - y;
        const float dd = pa::dot(d, d);
        if (dd < best) {
            best = dd;
            onSegment = x;
            onBox = y;
        }
    };
    keep(s.p, clampToBox(s.p, h));
    keep(s.q, clampToBox(s.q, h));
    if (pa::dot(s.q - s.p, s.q - s.p) <= kTiny) return;
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (int corner = 0; corner < 4; ++corner) {
            Vec3 from(0.0f);
            from[u] = corner & 1 ? h[u] : -h[u];
            from[v] = corner & 2 ? h[v] : -h[v];
            from[axis] = -h[axis];
            Vec3 to = from;
            to[axis] = h[axis];
            Vec3 x(0.0f);
            Vec3 y(0.0f);
            closestOfSegments(s, {from, to}, x, y);
            keep(x, y);
        }
    }
}

// A sphere or capsule `a` against the box `b`.
Proximity roundAgainstBox(const PlacedShape& a, const PlacedShape& b) {
    // Most boxes (grounds, walls, zones) are not turned: their space is the world's,
    // moved.
    const bool turned = b.rotation != identityRotation();
    if (a.geometry.kind == Kind::Sphere) {
        if (!turned) return ballAgainstBox(a.centre - b.centre, a.geometry.radius, b.geometry.half);
        const Quat toBox = fromGlm(glm::conjugate(toGlm(b.rotation)));
        Proximity out =
            ballAgainstBox(toBox * (a.centre - b.centre), a.geometry.radius, b.geometry.half);
        out.normal = b.rotation * out.normal;
        return out;
    }
    const Quat toBox = fromGlm(glm::conjugate(toGlm(b.rotation)));
    const Segment world = segmentOf(a);
    const Segment s = turned ? Segment{toBox * (world.p - b.centre), toBox * (world.q - b.centre)}
                             : Segment{world.p - b.centre, world.q - b.centre};
    const Vec3 h = b.geometry.half;
    const float r = a.geometry.radius;
    Proximity out;
    if (segmentMeetsBox(s, h)) {
        if (a.geometry.kind == Kind::Sphere) {
            // A centre inside leaves by the nearest face.
            const Vec3 gap = h - pa::abs(s.p);
            const int i = gap.x <= gap.y && gap.x <= gap.z ? 0 : (gap.y <= gap.z ? 1 : 2);
            Vec3 n(0.0f);
            n[i] = s.p[i] < 0.0f ? -1.0f : 1.0f;
            out = {n, gap[i]};
        } else {
            out = segmentOutOfBox(s, h);
        }
        out.depth += r;
    } else {
        Vec3 x(0.0f);
        Vec3 y(0.0f);
        closestOfSegmentAndBox(s, h, x, y);
        const Vec3 d = x - y;
        const float len = pa::length(d);
        out.normal = len > 1e-9f ? d / len : Vec3(0.0f, 1.0f, 0.0f);
        out.depth = r - len;
    }
    if (turned) out.normal = b.rotation * out.normal;
    return out;
}

}  // namespace

bool proximity(const PlacedShape& a, const PlacedShape& b, Proximity& out) {
    const bool aBox = a.geometry.kind == Kind::Box;
    const bool bBox = b.geometry.kind == Kind::Box;
    if (aBox && bBox) return false;
    if (aBox) {
        out = roundAgainstBox(b, a);
        out.normal = -out.normal;
        return true;
    }
    if (bBox) {
        out = roundAgainstBox(a, b);
        return true;
    }
    const Segment sa = segmentOf(a);
    const Segment sb = segmentOf(b);
    Vec3 x(0.0f);
    Vec3 y(0.0f);
    if (a.geometry.kind == Kind::Sphere && b.geometry.kind == Kind::Sphere) {
        x = sa.p;
        y = sb.p;
    } else if (a.geometry.kind == Kind::Sphere) {
        x = sa.p;
        y = closestOnSegment(sb, x);
    } else if (b.geometry.kind == Kind::Sphere) {
        y = sb.p;
        x = closestOnSegment(sa, y);
    } else {
        closestOfSegments(sa, sb, x, y);
    }
    out = balls(x, a.geometry.radius, y, b.geometry.radius);
    return true;
}

void roundAgainstBall(const PlacedShape& a, const Axis& axis, Vec3 centre, float radius,
                      Proximity& out) {
    // As proximity() takes the sphere-sphere and capsule-sphere cases.
    const Vec3 x = a.geometry.kind == Kind::Sphere ? axis.ends.p : closestOnAxis(axis, centre);
    out = balls(x, a.geometry.radius, centre, radius);
}

}  // namespace pa::physics_detail
