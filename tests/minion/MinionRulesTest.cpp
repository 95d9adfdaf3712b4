// The health bar's steps, the lanes and the scene `next` picks.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "minion/MinionRules.h"
#include "tests/minion/MinionFixture.h"

namespace {

TEST(MinionRules, HealthStepsByTens) {
    // Above zero the table fits floor(hp / 10) + 1, capped at 10: 89.5 gives 8 + 1 = 9, and
    // exactly 10 still gives 2. NaN fails every ordered comparison, so its row guards against a
    // check that lets it through as a health.
    const struct {
        float hp;
        int step;
    } cases[] = {{100.0f, 10}, {90.0f, 10},
                 {89.5f, 9},   {80.0f, 9},
                 {10.0f, 2},   {9.99f, 1},
                 {0.5f, 1},    {0.0f, 0},
                 {-3.0f, 0},   {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(minion::healthStep(c.hp), c.step) << c.hp;
}

TEST(MinionRules, ThreeLanes) {
    // Lanes count down in z by 1.5 from 22.5.
    EXPECT_FLOAT_EQ(minion::laneZ(0), 22.5f);
    EXPECT_FLOAT_EQ(minion::laneZ(1), 21.0f);
    EXPECT_FLOAT_EQ(minion::laneZ(2), 19.5f);
}

TEST(MinionRules, NextPicksFromTheLevelPlayed) {
    pa::test::EngineFixture fx(miniontest::registerScripts);
    const struct {
        int level;
        std::set<std::string> scenes;
    } cases[] = {
        {1, {"minion2"}}, {2, {"minion3"}}, {3, {"minion", "minion2", "minion3"}}, {0, {""}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        std::set<std::string> seen;
        // Level 3 draws at random, so many draws are needed before the set can be expected to hold
        // all three scenes.
        for (int i = 0; i < 80; ++i)
            seen.insert(shell::nextScene(fx.engine(), c.level, minion::nextScenes()));
        EXPECT_EQ(seen, c.scenes);
    }
}

}  // namespace
