// The engine's vectors: two, three and four floats, zero unless set. World units, y up, z
// forward (Math.h has the rest of the vocabulary).
//
// Plain value types of the engine's own, so that game code sees no third-party header.
// Arithmetic is component by component in the order glm uses, so results match glm's to
// the bit; engine code that hands them to glm converts through GlmConvert.h.
#pragma once

#include <concepts>

namespace pa {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr explicit Vec2(float s) : x(s), y(s) {}
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    // Component `i`. [Limit: 0 <= i < 2]
    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    constexpr float operator[](int i) const { return i == 0 ? x : y; }

    friend constexpr bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr explicit Vec3(float s) : x(s), y(s), z(s) {}
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 xy, float z_) : x(xy.x), y(xy.y), z(z_) {}
    constexpr explicit operator Vec2() const { return Vec2(x, y); }

    // Component `i`. [Limit: 0 <= i < 3]
    constexpr float& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
    constexpr float operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }

    friend constexpr bool operator==(const Vec3&, const Vec3&) = default;
};

struct Vec4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vec4() = default;
    constexpr explicit Vec4(float s) : x(s), y(s), z(s), w(s) {}
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vec4(Vec3 xyz, float w_) : x(xyz.x), y(xyz.y), z(xyz.z), w(w_) {}
    constexpr explicit operator Vec3() const { return Vec3(x, y, z); }

    // Component `i`. [Limit: 0 <= i < 4]
    constexpr float& operator[](int i) { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
    constexpr float operator[](int i) const { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }

    friend constexpr bool operator==(const Vec4&, const Vec4&) = default;
};

// Component-wise arithmetic, each operator once for the three sizes: `f` applied to each
// component pair (or to each component and a scalar).
namespace detail {
template <class F>
constexpr Vec2 each(Vec2 a, Vec2 b, F f) {
    return Vec2(f(a.x, b.x), f(a.y, b.y));
}
template <class F>
constexpr Vec3 each(Vec3 a, Vec3 b, F f) {
    return Vec3(f(a.x, b.x), f(a.y, b.y), f(a.z, b.z));
}
template <class F>
constexpr Vec4 each(Vec4 a, Vec4 b, F f) {
    return Vec4(f(a.x, b.x), f(a.y, b.y), f(a.z, b.z), f(a.w, b.w));
}
template <class V>
concept Vector = std::same_as<V, Vec2> || std::same_as<V, Vec3> || std::same_as<V, Vec4>;
}  // namespace detail

template <detail::Vector V>
constexpr V operator+(V a, V b) {
    return detail::each(a, b, [](float p, float q) { return p + q; });
}
template <detail::Vector V>
constexpr V operator-(V a, V b) {
    return detail::each(a, b, [](float p, float q) { return p - q; });
}
template <detail::Vector V>
constexpr V operator*(V a, V b) {
    return detail::each(a, b, [](float p, float q) { return p * q; });
}
template <detail::Vector V>
constexpr V operator/(V a, V b) {
    return detail::each(a, b, [](float p, float q) { return p / q; });
}
// Negation as glm writes it: each component negated for two and three, zero minus the
// vector for four (the two differ only in the sign of a zero).
constexpr Vec2 operator-(Vec2 a) {
    return Vec2(-a.x, -a.y);
}
constexpr Vec3 operator-(Vec3 a) {
    return Vec3(-a.x, -a.y, -a.z);
}
constexpr Vec4 operator-(Vec4 a) {
    return Vec4(0.0f) - a;
}
template <detail::Vector V>
constexpr V operator+(V a) {
    return a;
}
template <detail::Vector V>
constexpr V operator+(V a, float s) {
    return a + V(s);
}
template <detail::Vector V>
constexpr V operator-(V a, float s) {
    return a - V(s);
}
template <detail::Vector V>
constexpr V operator*(V a, float s) {
    return a * V(s);
}
template <detail::Vector V>
constexpr V operator/(V a, float s) {
    return a / V(s);
}
template <detail::Vector V>
constexpr V operator+(float s, V a) {
    return V(s) + a;
}
template <detail::Vector V>
constexpr V operator-(float s, V a) {
    return V(s) - a;
}
template <detail::Vector V>
constexpr V operator*(float s, V a) {
    return V(s) * a;
}
template <detail::Vector V>
constexpr V operator/(float s, V a) {
    return V(s) / a;
}
template <detail::Vector V, class R>
constexpr V& operator+=(V& a, R b) {
    return a = a + b;
}
template <detail::Vector V, class R>
constexpr V& operator-=(V& a, R b) {
    return a = a - b;
}
template <detail::Vector V, class R>
constexpr V& operator*=(V& a, R b) {
    return a = a * b;
}
template <detail::Vector V, class R>
constexpr V& operator/=(V& a, R b) {
    return a = a / b;
}

}  // namespace pa
