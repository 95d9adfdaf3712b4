/*
 * Checks the engine's vector, quaternion and matrix math against GLM, and its number formatting
 * against fixed texts. The GLM comparisons feed the same values to both libraries by way of toGlm
 * and fromGlm, then mostly compare raw bits through the bitsOf overloads, so a result that differs
 * only in its last rounding fails. Those comparisons lean on the conversions, which have a test of
 * their own. Look rotations and Euler round trips have no GLM counterpart here and are checked
 * within a small tolerance.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>

#include "platform/core/Format.h"
#include "platform/core/GlmConvert.h"
#include "platform/core/Math.h"

namespace pa {
namespace {

TEST(Math, LookRotationFacesAlongVectorAndZeroGivesIdentity) {
    Quat q = lookRotation({1, 0, 0});
    Vec3 f = q * kWorldForward;
    EXPECT_NEAR(f.x, 1.0f, 1e-5f);
    EXPECT_NEAR(f.z, 0.0f, 1e-5f);
    // A zero vector has no direction to normalize, so the result must be exactly the identity, not
    // NaN.
    EXPECT_EQ(lookRotation({0, 0, 0}), identityRotation());
    // Straight down is parallel to the up axis, where a sideways axis cannot be had from the cross
    // product of the two.
    Vec3 down = lookRotation({0, -1, 0}) * kWorldForward;
    EXPECT_NEAR(down.y, -1.0f, 1e-5f);
}

// Bit patterns, so that -0 against +0 counts as a difference too.
std::array<std::uint32_t, 4> bitsOf(Vec4 v) {
    return {std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y),
            std::bit_cast<std::uint32_t>(v.z), std::bit_cast<std::uint32_t>(v.w)};
}
// Both quaternion overloads read the components by name and put w first, so the two libraries may
// store them in different orders.
std::array<std::uint32_t, 4> bitsOf(Quat q) {
    return bitsOf(Vec4(q.w, q.x, q.y, q.z));
}
std::array<std::uint32_t, 4> bitsOf(glm::quat q) {
    return bitsOf(Vec4(q.w, q.x, q.y, q.z));
}
// Shorter vectors are padded with +0 on both sides, so the padding never causes a difference.
std::array<std::uint32_t, 4> bitsOf(Vec3 v) {
    return bitsOf(Vec4(v, 0.0f));
}
std::array<std::uint32_t, 4> bitsOf(Vec2 v) {
    return bitsOf(Vec4(v.x, v.y, 0.0f, 0.0f));
}
std::array<std::uint32_t, 4> bitsOf(glm::vec4 v) {
    return bitsOf(fromGlm(v));
}
std::array<std::uint32_t, 4> bitsOf(glm::vec3 v) {
    return bitsOf(fromGlm(v));
}
std::array<std::uint32_t, 4> bitsOf(glm::vec2 v) {
    return bitsOf(fromGlm(v));
}

// Rotations about awkward axes and angles, the transforms built from them with uneven
// scales, and points to move.
struct Turn {
    float radians;
    // Need not be of unit length, since glmTurn normalizes it: the squares of {0.3, -0.8, 0.52}
    // add up to 1.0004.
    Vec3 axis;
    Vec3 offset;
    Vec3 scale;
};
// Includes no turn at all, a half turn with a mirrored x axis, and scales from a thousandth to a
// thousand.
const Turn kTurns[] = {
    {0.0f, {0, 1, 0}, {0, 0, 0}, {1, 1, 1}},
    {1.0f, {0, 1, 0}, {1.5f, -2.0f, 3.25f}, {2, 0.5f, 3}},
    {-2.7f, {0.3f, -0.8f, 0.52f}, {-7.1f, 0.3f, 12.9f}, {0.1f, 4, 1.7f}},
    {3.14159265f, {1, 0, 0}, {100, 200, -300}, {-1, 1, 1}},
    {0.333f, {-0.577f, 0.577f, 0.577f}, {0.001f, 0, -0.002f}, {1e-3f, 1e3f, 7}},
};
const Vec3 kPoints[] = {{0, 0, 0}, {1, 0, 0}, {0.25f, -3.5f, 9.0f}, {-1e4f, 2e-3f, 77.7f}};

glm::quat glmTurn(const Turn& t) {
    return glm::angleAxis(t.radians, glm::normalize(toGlm(t.axis)));
}
// Read from the right: a point is scaled, then turned, then moved. The last column therefore holds
// the offset unchanged, which the conversion test relies on.
glm::mat4 glmTransform(const Turn& t) {
    return glm::translate(glm::mat4(1.0f), toGlm(t.offset)) * glm::mat4_cast(glmTurn(t)) *
           glm::scale(glm::mat4(1.0f), toGlm(t.scale));
}

TEST(Math, RotationAndMatrixProductsMatchGlmToTheBit) {
    for (const Turn& a : kTurns) {
        // Products depend on order, so all 25 ordered pairs are tried, each turn with itself
        // included.
        for (const Turn& b : kTurns) {
            SCOPED_TRACE(testing::Message() << a.radians << " then " << b.radians);
            const glm::quat qa = glmTurn(a), qb = glmTurn(b);
            EXPECT_EQ(bitsOf(fromGlm(qa) * fromGlm(qb)), bitsOf(qa * qb));
            const glm::mat4 ma = glmTransform(a), mb = glmTransform(b);
            const Mat4 product = fromGlm(ma) * fromGlm(mb);
            const glm::mat4 expected = ma * mb;
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(bitsOf(product[c]), bitsOf(expected[c])) << "column " << c;
        }
        for (Vec3 p : kPoints) {
            SCOPED_TRACE(testing::Message() << a.radians << " on " << p.x);
            EXPECT_EQ(bitsOf(fromGlm(glmTurn(a)) * p), bitsOf(glmTurn(a) * toGlm(p)));
            // With w = 1 the matrix's offset applies to the point; with 0 it would drop out.
            const Vec4 point(p, 1.0f);
            EXPECT_EQ(bitsOf(fromGlm(glmTransform(a)) * point),
                      bitsOf(glmTransform(a) * toGlm(point)));
        }
    }
}

TEST(Math, GlmConversionsKeepEveryValue) {
    // Not a unit quaternion, its squares adding up to about 0.968, so a conversion that normalized
    // would be caught.
    const Quat q(0.5f, -0.25f, 0.125f, 0.8f);
    EXPECT_EQ(bitsOf(toGlm(q)), bitsOf(q));
    EXPECT_EQ(fromGlm(toGlm(q)), q);
    const glm::mat4 m = glmTransform(kTurns[2]);
    EXPECT_EQ(toGlm(fromGlm(m)), m);
    EXPECT_EQ(Vec3(fromGlm(m)[3]), kTurns[2].offset);
    EXPECT_EQ(fromGlm(toGlm(Vec4(1, -2, 3.5f, -0.0f))), Vec4(1, -2, 3.5f, -0.0f));
    EXPECT_EQ(Mat4(), fromGlm(glm::mat4(1.0f)));
    EXPECT_EQ(Quat(), identityRotation());
}

TEST(Math, VectorHelpersMatchGlm) {
    for (Vec3 a : kPoints) {
        for (Vec3 b : kPoints) {
            const glm::vec3 ga = toGlm(a), gb = toGlm(b);
            EXPECT_EQ(dot(a, b), glm::dot(ga, gb));
            EXPECT_EQ(bitsOf(cross(a, b)), bitsOf(glm::cross(ga, gb)));
            EXPECT_EQ(distance(a, b), glm::distance(ga, gb));
            EXPECT_EQ(bitsOf(min(a, b)), bitsOf(glm::min(ga, gb)));
            EXPECT_EQ(bitsOf(max(a, b)), bitsOf(glm::max(ga, gb)));
            EXPECT_EQ(bitsOf(clamp(a, -2.0f, 3.0f)), bitsOf(glm::clamp(ga, -2.0f, 3.0f)));
        }
        EXPECT_EQ(length(a), glm::length(toGlm(a)));
        EXPECT_EQ(bitsOf(abs(-a)), bitsOf(glm::abs(-toGlm(a))));
        // Normalizing the zero vector divides by a length of zero, so it is left out.
        if (a != Vec3(0.0f)) {
            EXPECT_EQ(bitsOf(normalize(a)), bitsOf(glm::normalize(toGlm(a))));
        }
    }
    EXPECT_EQ(length(Vec2(3, 4)), 5.0f);
    EXPECT_EQ(clamp(7, 0, 5), 5);
    EXPECT_EQ(clamp(-1.5f, -1.0f, 1.0f), -1.0f);
    // Floor goes towards minus infinity; cutting off the fraction would give 0.
    EXPECT_EQ(floor(-0.5f), -1.0f);
    // One over zero is infinity in IEEE arithmetic, and zero times infinity is NaN.
    EXPECT_TRUE(isNan(0.0f * (1.0f / 0.0f)));
    EXPECT_FALSE(isNan(1.0f));
}

// Every operator of the three sizes on values with signed zeros, fractions that round and
// a scalar, against glm's.
TEST(Math, VectorArithmeticMatchesGlmToTheBit) {
    // In x, a / b is 0 / -0, a NaN that == would call unequal even to itself; comparing bits can
    // still match it. In y, a holds -0, whose sign must survive.
    const Vec4 a(0.0f, -0.0f, 1.0f / 3.0f, -7.25e5f);
    const Vec4 b(-0.0f, 0.1f, 3.0f, 1e-3f);
    const float s = 0.7f;
    const glm::vec4 ga = toGlm(a), gb = toGlm(b);
    struct Case {
        const char* name;
        Vec4 ours;
        glm::vec4 theirs;
    };
    const Case cases4[] = {
        {"a+b", a + b, ga + gb}, {"a-b", a - b, ga - gb}, {"a*b", a * b, ga * gb},
        {"a/b", a / b, ga / gb}, {"-a", -a, -ga},         {"a*s", a * s, ga * s},
        {"s*a", s * a, s * ga},  {"a/s", a / s, ga / s},  {"s/b", s / b, s / gb},
        {"a+s", a + s, ga + s},  {"s-a", s - a, s - ga},
    };
    for (const Case& c : cases4)
        EXPECT_EQ(bitsOf(c.ours), bitsOf(c.theirs)) << c.name;
    const Vec3 a3(a), b3(b);
    const glm::vec3 ga3 = toGlm(a3), gb3 = toGlm(b3);
    EXPECT_EQ(bitsOf(-a3), bitsOf(-ga3));
    EXPECT_EQ(bitsOf(a3 / b3 - s * b3), bitsOf(ga3 / gb3 - s * gb3));
    // Each compound operator works on the result of the one before. In x: 0 + -0 is 0, times 0.7
    // is 0, minus 1 is -1, and divided by -0 gives plus infinity.
    Vec3 sum = a3;
    glm::vec3 glmSum = ga3;
    sum += b3;
    sum *= s;
    sum -= 1.0f;
    sum /= b3;
    glmSum += gb3;
    glmSum *= s;
    glmSum -= 1.0f;
    glmSum /= gb3;
    EXPECT_EQ(bitsOf(sum), bitsOf(glmSum));
    const Vec2 a2(a.x, a.z), b2(b.y, b.z);
    const glm::vec2 ga2 = toGlm(a2), gb2 = toGlm(b2);
    EXPECT_EQ(bitsOf(-a2 * b2 + s), bitsOf(-ga2 * gb2 + s));
    EXPECT_EQ(Vec3(2.0f), Vec3(2, 2, 2));
    EXPECT_EQ(Vec4(a3, 5.0f)[3], 5.0f);
    EXPECT_EQ(a3[2], a.z);
}

TEST(Math, EulerRoundTrip) {
    // Angles must come back in the form they went in: 270, not the equal turn -90, and 350, not
    // -10.
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 270, 0}, {45, 0, 350}};
    for (Vec3 e : cases) {
        Vec3 back = eulerFromRotation(rotationFromEuler(e));
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(back[i], e[i], 1e-3f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(Format, FloatsInGeneralFormatWithSevenDigits) {
    // Seven significant digits with trailing zeros dropped. 1234567 just fits, while 12345678 has
    // eight digits and so is rounded and written with an exponent. 0.1 and 199.99 have no exact
    // float, but the error lies beyond the seventh digit.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {12.0f, "12"},           {12.5f, "12.5"},
        {1055.0f, "1055"},       {0.5f, "0.5"},
        {2.25f, "2.25"},         {0.0f, "0"},
        {-3.0f, "-3"},           {0.1f, "0.1"},
        {1234567.0f, "1234567"}, {12345678.0f, "1.234568E+07"},
        {199.99f, "199.99"},     {1.0f / 3.0f, "0.3333333"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
    EXPECT_EQ(formatNumber(7), "7");
    EXPECT_EQ(formatNumber(-12), "-12");
}

}  // namespace
}  // namespace pa
