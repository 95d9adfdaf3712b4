/*
 * Checks the burger rules as plain functions and registry lookups, without loading a scene or
 * running a frame. Heights and verdicts are compared with literal tables, so a changed rule has to
 * be changed here as well. The next-scene test builds an engine on temporary folders, and the
 * binding test fills a registry of its own, so no state passes from one test to another.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "burger/BurgerRules.h"
#include "burger/BurgerScripts.h"
#include "platform/core/ScriptRegistry.h"
#include "shell/LevelFlow.h"
#include "tests/support/BoundKind.h"
#include "tests/support/EngineFixture.h"

namespace {

TEST(BurgerRules, LayerHeightsAreTheNearestFloatsNotARunningSum) {
    const float expected[] = {0.6f, 0.8f, 1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 2.2f, 2.4f, 2.6f,
                              2.8f, 3.0f, 3.2f, 3.4f, 3.6f, 3.8f, 4.0f, 4.2f, 4.4f, 4.6f};
    // Starts level with slot 0 and grows after each comparison, so at slot n it holds 0.6f plus n
    // separately rounded additions.
    float sum = 0.6f;
    bool sumDrifts = false;
    // The bound is inclusive: with 20 slots, index 20 is the place of the top bun on a full stack,
    // 4.6.
    for (int n = 0; n <= burger::kStackSlots; ++n) {
        EXPECT_EQ(burger::layerHeight(n), expected[n]) << "slot " << n;
        sumDrifts = sumDrifts || sum != expected[n];
        sum += 0.2f;
    }
    // The table matters only because adding 0.2f up does drift.
    EXPECT_TRUE(sumDrifts);
    // An index on either side of the table gives 0.
    EXPECT_EQ(burger::layerHeight(-1), 0.0f);
    EXPECT_EQ(burger::layerHeight(21), 0.0f);
}

TEST(BurgerRules, VerdictBoundaries) {
    // Both edges of each band: 0 to 3, 4 to 7, 8 to 11, then 12 and up, where 21 is a count past
    // the full stack.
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
    // Declared ahead of the engine, so the folders are destroyed after it.
    pa::test::TempDir scenes, data;
    pa::Engine engine(registry, {scenes.path(), data.path()});
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i)
        seen.insert(shell::nextScene(engine, 4, burger::nextScenes()));
    // Equality also fails on a third scene name, not just on a track that never came up.
    EXPECT_EQ(seen, (std::set<std::string>{"burger1", "burger2"}));
}

// Scene files and dumps reach the scripts by these names; the player's come in the
// order the runner declares them, with the kind each holds.
TEST(BurgerRules, ScriptsBindTheirFieldsByNameKindAndOrder) {
    using K = pa::test::BoundKind;
    std::vector<std::pair<std::string, K>> player = {
        {"began", K::Bool},          {"done", K::Bool},
        {"meat", K::Template},       {"cheese", K::Template},
        {"greens", K::Template},     {"tomato", K::Template},
        {"burgerHead", K::Template}, {"obstaclePar", K::Template},
        {"winPar", K::Object},       {"beginButton", K::Object},
        {"winButton", K::Object},    {"resultText", K::Text}};
    // The slots obj1 to obj20 sit between resultText and objectCount, hence the list built in
    // three steps.
    for (int n = 1; n <= burger::kStackSlots; ++n)
        player.emplace_back("obj" + std::to_string(n), K::Object);
    player.insert(player.end(), {{"objectCount", K::Int},
                                 {"level", K::Int},
                                 {"finishText", K::Text},
                                 {"levelText", K::Text},
                                 {"joystick", K::Joystick},
                                 {"desiredPos", K::Vec3}});
    const std::vector<std::pair<std::string, K>> piece = {{"parentO", K::Object}};

    pa::ScriptRegistry registry;
    burger::registerBurgerScripts(registry);
    const std::pair<const char*, const std::vector<std::pair<std::string, K>>*> scripts[] = {
        {"burgerPlayer", &player}, {"burgerObject", &piece}, {"burgerCheese", &piece},
        {"burgerGreens", &piece},  {"burgerTomato", &piece}, {"burgerHead", &piece}};
    for (const auto& [name, expected] : scripts) {
        SCOPED_TRACE(name);
        const pa::ScriptType* type = registry.find(name);
        ASSERT_NE(type, nullptr);
        // Whole lists are compared, so an added, missing or moved field fails too.
        EXPECT_EQ(pa::test::boundFields(*type), *expected);
    }
    // Not null here: the loop's ASSERT_NE would have ended the test.
    const pa::ScriptType* playerType = registry.find("burgerPlayer");
    EXPECT_NE(playerType->method("begin"), nullptr);
    EXPECT_NE(playerType->method("next"), nullptr);
}

}  // namespace
