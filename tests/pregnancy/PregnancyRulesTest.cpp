/*
 * Checks how a health value picks one of the eleven bar steps, including values just under a
 * boundary, above full and below empty.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "pregnancy/PregnancyRules.h"

namespace {

TEST(PregnancyRules, HealthBarStepsAtEachBoundary) {
    const struct {
        float health;
        int bar;  // 1 (full) ... 11 (empty)
    } cases[] = {{250.0f, 1},  {100.0f, 1},
                 {90.0f, 1},   {std::nextafter(90.0f, 0.0f), 2},
                 {80.0f, 2},   {79.9f, 3},
                 {53.0f, 5},   {50.0f, 5},
                 {45.0f, 6},   {40.0f, 6},
                 {30.0f, 7},   {20.0f, 8},
                 {10.0f, 9},   {std::nextafter(10.0f, 0.0f), 10},
                 {0.001f, 10}, {0.0f, 11},
                 {-7.0f, 11}};
    // barStep counts from 0, so a health of 53 gives step 4, bar 5.
    for (const auto& c : cases)
        EXPECT_EQ(pregnancy::barStep(c.health) + 1, c.bar) << "health " << c.health;
}

}  // namespace
