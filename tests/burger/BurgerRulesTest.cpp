#include <gtest/gtest.h>

#include <set>
#include <string>

#include "burger/BurgerRules.h"
#include "platform/core/Reflection.h"
#include "shell/LevelFlow.h"
#include "tests/support/EngineFixture.h"

namespace {

TEST(BurgerRules, LayerHeightsAreTheNearestFloatsNotARunningSum) {
    const float expected[] = {0.6f, 0.8f, 1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 2.2f, 2.4f, 2.6f,
                              2.8f, 3.0f, 3.2f, 3.4f, 3.6f, 3.8f, 4.0f, 4.2f, 4.4f, 4.6f};
    float sum = 0.6f;
    bool sumDrifts = false;
    for (int n = 0; n <= burger::kStackSlots; ++n) {
        EXPECT_EQ(burger::layerHeight(n), expected[n]) << "slot " << n;
        sumDrifts = sumDrifts || sum != expected[n];
        sum += 0.2f;
    }
    // The table matters only because adding 0.2f up does drift.
    EXPECT_TRUE(sumDrifts);
    EXPECT_EQ(burger::layerHeight(-1), 0.0f);
    EXPECT_EQ(burger::layerHeight(21), 0.0f);
}

TEST(BurgerRules, VerdictBoundaries) {
    const struct {
        int count;
        const char* text;
    } cases[] = {
        {0, "A small size burger"},    {3, "A small size burger"},    {4, "A medium size burger!"},
        {7, "A medium size burger!"},  {8, "A big size burger!!"},    {11, "A big size burger!!"},
        {12, "A huge size burger!!!"}, {21, "A huge size burger!!!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(burger::sizeVerdict(c.count), c.text) << c.count;
}

TEST(BurgerRules, NextFromLevelFourDrawsEitherTrack) {
    pa::ScriptRegistry registry;
    pa::test::TempDir scenes, data;
    pa::Engine engine(registry, {scenes.path(), data.path()});
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i)
        seen.insert(shell::nextScene(engine, 4, burger::nextScenes()));
    EXPECT_EQ(seen, (std::set<std::string>{"burger1", "burger2"}));
}

}  // namespace
