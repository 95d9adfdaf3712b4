// The refill's colour draw and the scene `next` picks.
#include <gtest/gtest.h>

#include <set>

#include "hourglass/HourRules.h"
#include "hourglass/HourglassScripts.h"
#include "platform/core/Random.h"
#include "tests/support/EngineFixture.h"

namespace {

using hourglass::Sand;

// Comparing whole sets catches both a colour that should not be drawn and one that never comes up.
// The fixed seed makes the 200 draws the same on every run.
TEST(HourRules, RefillDrawsAmongGreenAndTheRivalsStillRacing) {
    const struct {
        bool orange, red;
        std::set<Sand> colours;
    } cases[] = {
        {true, true, {Sand::Green, Sand::Red, Sand::Orange}},
        {true, false, {Sand::Green, Sand::Orange}},
        {false, true, {Sand::Green, Sand::Red}},
        {false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "orange " << c.orange << " red " << c.red);
        pa::Random random(7);
        std::set<Sand> seen;
        // An empty result is skipped, so with both rivals out the set stays empty.
        for (int i = 0; i < 200; ++i)
            if (auto colour = hourglass::refillColour(c.orange, c.red, random))
                seen.insert(*colour);
        EXPECT_EQ(seen, c.colours);
    }
    // With both rivals out nothing is drawn, so the random sequence is left as it was.
    pa::Random drawn(3), untouched(3);
    (void)hourglass::refillColour(false, false, drawn);
    // Both generators start from seed 3, so their next numbers agree only if refillColour took
    // nothing from the first.
    EXPECT_EQ(drawn.range(0, 1000000), untouched.range(0, 1000000));
}

// Sixty picks per level gather the scenes that can follow it. Levels 1 and 2 have one fixed
// successor, level 3 can give either scene, and levels below 1 give an empty name.
TEST(HourRules, NextPicksFromTheLevelPlayed) {
    pa::test::EngineFixture fx(hourglass::registerHourglassScripts);
    const struct {
        int level;
        std::set<std::string> scenes;
    } cases[] = {{1, {"hour2"}}, {2, {"hour"}}, {3, {"hour", "hour2"}}, {0, {""}}, {-4, {""}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        std::set<std::string> seen;
        for (int i = 0; i < 60; ++i)
            seen.insert(shell::nextScene(fx.engine(), c.level, hourglass::nextScenes()));
        EXPECT_EQ(seen, c.scenes);
    }
}

}  // namespace
