// Vector and rotation types of the engine layer. World units, y up, z forward;
// angles in degrees at every public boundary. The identity rotation faces +z.
//
// Vectors (Vector.h), rotations and matrices are the engine's own plain types, so that game
// code sees no third-party header. Their products follow glm's arithmetic order exactly, so
// results match glm's to the bit. Engine code that needs more of glm converts through
// GlmConvert.h.
#pragma once

#include <climits>
#include <cmath>

#include "platform/core/Vector.h"

namespace pa {

inline constexpr Vec3 kWorldUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kWorldForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kWorldRight{1.0f, 0.0f, 0.0f};

// --- Plain helpers --------------------------------------------------------------------
template <class T>
constexpr T min(T a, T b) {
    return b < a ? b : a;
}
template <class T>
constexpr T max(T a, T b) {
    return a < b ? b : a;
}
// `lo` when v is below it, `hi` when above. [Limit: lo <= hi]
template <class T>
constexpr T clamp(T v, T lo, T hi) {
    return v < lo ? lo : hi < v ? hi : v;
}
inline bool isNan(float v) {
    return std::isnan(v);
}
// Largest whole number not above v.
inline float floor(float v) {
    return std::floor(v);
}

// --- Vectors --------------------------------------------------------------------------
inline float dot(Vec2 a, Vec2 b) {
    const Vec2 t = a * b;
    return t.x + t.y;
}
inline float dot(Vec3 a, Vec3 b) {
    const Vec3 t = a * b;
    return t.x + t.y + t.z;
}
inline Vec3 cross(Vec3 a, Vec3 b) {
    return Vec3(a.y * b.z - b.y * a.z, a.z * b.x - b.z * a.x, a.x * b.y - b.x * a.y);
}
// Component-wise min, max, absolute value and clamp, as glm computes them.
template <detail::Vector V>
constexpr V min(V a, V b) {
    return detail::each(a, b, [](float p, float q) { return min(p, q); });
}
template <detail::Vector V>
constexpr V max(V a, V b) {
    return detail::each(a, b, [](float p, float q) { return max(p, q); });
}
template <detail::Vector V>
constexpr V abs(V v) {
    return detail::each(v, v, [](float c, float) { return c >= 0.0f ? c : -c; });
}
template <detail::Vector V>
constexpr V clamp(V v, V lo, V hi) {
    return min(max(v, lo), hi);
}
template <detail::Vector V>
constexpr V clamp(V v, float lo, float hi) {
    return clamp(v, V(lo), V(hi));
}
inline float length(Vec2 v) {
    return std::sqrt(dot(v, v));
}
inline float length(Vec3 v) {
    return std::sqrt(dot(v, v));
}
inline float distance(Vec2 a, Vec2 b) {
    return length(b - a);
}
inline float distance(Vec3 a, Vec3 b) {
    return length(b - a);
}
// Unit vector along v. [Limit: v non-zero]
inline Vec3 normalize(Vec3 v) {
    return v * (1.0f / std::sqrt(dot(v, v)));
}

// --- Rotations ------------------------------------------------------------------------
// A unit quaternion; built as Quat(w, x, y, z).
struct Quat {
    float w = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Quat() = default;
    constexpr Quat(float w_, float x_, float y_, float z_) : w(w_), x(x_), y(y_), z(z_) {}

    friend constexpr bool operator==(const Quat&, const Quat&) = default;
};

// The rotation `b` followed by `a`.
constexpr Quat operator*(Quat p, Quat q) {
    return Quat(p.w * q.w - p.x * q.x - p.y * q.y - p.z * q.z,
                p.w * q.x + p.x * q.w + p.y * q.z - p.z * q.y,
                p.w * q.y + p.y * q.w + p.z * q.x - p.x * q.z,
                p.w * q.z + p.z * q.w + p.x * q.y - p.y * q.x);
}
inline Vec3 operator*(Quat q, Vec3 v) {
    const Vec3 axis(q.x, q.y, q.z);
    const Vec3 uv = cross(axis, v);
    const Vec3 uuv = cross(axis, uv);
    return v + ((uv * q.w) + uuv) * 2.0f;
}

// --- Matrices -------------------------------------------------------------------------
// A 4x4 matrix as four columns: m[3] is the translation of an object's transform.
struct Mat4 {
    Vec4 columns[4];

    // The identity.
    constexpr Mat4() : Mat4(1.0f) {}
    // `diagonal` down the diagonal, zero elsewhere.
    explicit constexpr Mat4(float diagonal)
        : columns{Vec4(diagonal, 0.0f, 0.0f, 0.0f), Vec4(0.0f, diagonal, 0.0f, 0.0f),
                  Vec4(0.0f, 0.0f, diagonal, 0.0f), Vec4(0.0f, 0.0f, 0.0f, diagonal)} {}
    constexpr Mat4(Vec4 c0, Vec4 c1, Vec4 c2, Vec4 c3) : columns{c0, c1, c2, c3} {}

    Vec4& operator[](int column) { return columns[column]; }
    const Vec4& operator[](int column) const { return columns[column]; }

    friend bool operator==(const Mat4& a, const Mat4& b) {
        return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
    }
};

inline Vec4 operator*(const Mat4& m, Vec4 v) {
    return (m[0] * v.x + m[1] * v.y) + (m[2] * v.z + m[3] * v.w);
}
inline Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        r[c] = a[0] * b[c].x + a[1] * b[c].y + a[2] * b[c].z + a[3] * b[c].w;
    return r;
}

// Integer steps on values read from the save store, which may hold any int: the result
// stops at the ends of the int range instead of overflowing.
inline int saturatingAdd(int a, int b) {
    const long long r = static_cast<long long>(a) + b;
    return static_cast<int>(clamp<long long>(r, INT_MIN, INT_MAX));
}
inline int saturatingMul(int a, int b) {
    const long long r = static_cast<long long>(a) * b;
    return static_cast<int>(clamp<long long>(r, INT_MIN, INT_MAX));
}

// Sine, cosine, arcsine and two-argument arctangent of floats that come out the same on
// every C library. The float functions (sinf, atan2f, ...) of glibc and of the web build's
// musl disagree in the last bit for a few inputs in a thousand, and a rotation applied every
// frame carries that into positions, so a session recorded on the web would drift on the
// desktop. The double functions of both agree, and so does their rounding to float.
float portableSin(float radians);
float portableCos(float radians);
float portableAsin(float x);
float portableAtan2(float y, float x);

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
