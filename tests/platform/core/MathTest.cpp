#include <gtest/gtest.h>

#include "platform/core/Format.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace pa {
namespace {

TEST(Math, LookRotationFacesAlongVectorAndZeroGivesIdentity) {
    Quat q = lookRotation({1, 0, 0});
    Vec3 f = q * kWorldForward;
    EXPECT_NEAR(f.x, 1.0f, 1e-5f);
    EXPECT_NEAR(f.z, 0.0f, 1e-5f);
    EXPECT_EQ(lookRotation({0, 0, 0}), identityRotation());
    Vec3 down = lookRotation({0, -1, 0}) * kWorldForward;
    EXPECT_NEAR(down.y, -1.0f, 1e-5f);
}

TEST(Math, EulerRoundTrip) {
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 270, 0}, {45, 0, 350}};
    for (Vec3 e : cases) {
        Vec3 back = eulerFromRotation(rotationFromEuler(e));
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(back[i], e[i], 1e-3f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(Format, FloatsInGeneralFormatWithSevenDigits) {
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

TEST(Random, IntegersStayInHalfOpenRangeAndSeedRepeats) {
    Random a(42), b(42);
    bool sawMin = false, sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        int v = a.range(0, 3);
        EXPECT_EQ(v, b.range(0, 3));
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawMin = sawMin || v == 0;
        sawTop = sawTop || v == 2;
    }
    EXPECT_TRUE(sawMin && sawTop);
    EXPECT_EQ(a.range(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        float f = a.range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
}

}  // namespace
}  // namespace pa
