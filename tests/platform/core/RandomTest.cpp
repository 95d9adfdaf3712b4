#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>

#include "platform/core/Random.h"

namespace pa {
namespace {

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
    EXPECT_EQ(a.range(5, 4), 5);
    for (int i = 0; i < 1000; ++i) {
        float f = a.range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
}

TEST(Random, DrawsTheStandardMersenneTwisterSequence) {
    for (std::uint64_t seed : {0ull, 1ull, 42ull, 0xffffffffffffffffull}) {
        SCOPED_TRACE(seed);
        Random ours(seed);
        std::mt19937_64 standard(seed);
        // Past one block of state, so that the refill is checked too.
        for (int i = 0; i < 700; ++i)
            ASSERT_EQ(ours.next(), standard()) << "draw " << i;
#if defined(__GLIBCXX__)
        // The ranges draw as libstdc++'s distributions do on that generator, as they did
        // when the game used them.
        std::uniform_int_distribution<std::uint64_t> ints(0, 999);
        std::uniform_int_distribution<std::uint32_t> steps(0, (1u << 24) - 1u);
        for (int i = 0; i < 50; ++i) {
            ASSERT_EQ(ours.range(-500, 500), -500 + static_cast<int>(ints(standard)));
            const double t = static_cast<double>(steps(standard)) / ((1u << 24) - 1u);
            ASSERT_EQ(ours.range(2.0f, 3.0f), static_cast<float>(2.0f + 1.0 * t));
        }
#endif
    }
}

// Scenarios and replays depend on these exact draws, on the desktop and on the web alike: a
// change of engine, mapping or order of draws shows here first.
TEST(Random, SeedFortyTwoKeepsItsFirstDraws) {
    Random r(42);
    EXPECT_EQ(r.next(), 13930160852258120406ull);
    EXPECT_EQ(r.next(), 11788048577503494824ull);
    EXPECT_EQ(r.next(), 13874630024467741450ull);
    for (int expected : {13, 90, 9, 57})
        EXPECT_EQ(r.range(0, 100), expected);
    for (float expected : {-0.254224628f, -0.452251881f, -0.219458297f})
        EXPECT_EQ(r.range(-1.0f, 1.0f), expected);
}

// The first draws of each span from a fresh seed: small spans, the float range's 2^24 steps,
// spans near 2^32 and the whole int range.
TEST(Random, IntegerSpansKeepTheirDraws) {
    struct Case {
        std::uint64_t seed;
        int min, max;
        int draws[5];
    };
    const Case cases[] = {
        {13ull, 0, 2, {1, 0, 0, 0, 0}},
        {1ull, 0, 3, {0, 0, 1, 0, 1}},
        {42ull, 0, 8, {6, 5, 6, 1, 7}},
        {11ull, -3, 3, {-3, 1, -1, 1, -3}},
        {42ull, -500, 500, {255, 139, 252, -364, 403}},
        {7ull, 0, 1000, {754, 949, 117, 891, 141}},
        {99ull, 0, 16777216, {7290447, 16460487, 11242379, 2336464, 10790400}},
        {~0ull, 0, 1 << 30, {27824798, 770851905, 41282969, 551936024, 1005775788}},
        // clang-format off
        {5ull, -2000000000, 2000000000, {692259615, -1846021557, -1098845773, 703728741, -1638532442}},
        // clang-format on
        {3ull, INT_MIN, INT_MAX, {252398002, -1306684724, 387583309, -659840511, 256820302}},
    };
    for (const Case& c : cases) {
        Random r(c.seed);
        for (int expected : c.draws)
            EXPECT_EQ(r.range(c.min, c.max), expected)
                << "seed " << c.seed << ", [" << c.min << ", " << c.max << ")";
    }
}

TEST(Random, FloatRangesKeepTheirDraws) {
    struct Case {
        std::uint64_t seed;
        float min, max;
        float draws[4];
    };
    const Case cases[] = {
        {1ull, 0.0f, 1.0f, {0.133876637f, 0.136407033f, 0.45121488f, 0.021024229f}},
        {42ull, -1.0f, 1.0f, {0.510311127f, 0.278062791f, 0.504290462f, -0.727454662f}},
        {9ull, 0.0f, 100.0f, {51.8519058f, 49.9607048f, 87.4470367f, 82.787796f}},
        {123ull, -1e6f, 1e6f, {-373599.625f, 111958.211f, 876570.188f, 472644.312f}},
    };
    for (const Case& c : cases) {
        Random r(c.seed);
        for (float expected : c.draws)
            EXPECT_EQ(r.range(c.min, c.max), expected)
                << "seed " << c.seed << ", [" << c.min << ", " << c.max << "]";
    }
}

}  // namespace
}  // namespace pa
