// The shipped flower scenes: every tag the player looks for is there, and `next` picks the
// scene from the level played.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "flower/FlowerScripts.h"
#include "flower/FlowerTags.h"
#include "flower/flowerPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/save/SaveStore.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SceneTags.h"

namespace {

TEST(FlowerTags, EveryTagIsCarriedInTheScenes) {
    const auto missing = pa::test::tagsMissingFromScenes(
        flower::tags::kAll, [](pa::ScriptRegistry& r) { flower::registerFlowerScripts(r); },
        {"flower1", "flower2"});
    EXPECT_TRUE(missing.empty()) << "first missing tag: " << (missing.empty() ? "" : missing[0]);
}

TEST(FlowerScenes, NextPicksTheSceneFromTheLevelPlayed) {
    pa::test::EngineFixture fx(flower::registerFlowerScripts);
    // Pressed on flower1 so that a fixed "flower2" shows as a change of scene.
    auto nextFrom = [&](int level) {
        fx.engine().save().setInt("level", level);
        fx.load("flower1");
        fx.frames(1);
        fx.scene().find("Player")->script<flowerPlayer>()->next();
        fx.frames(1);
        return fx.engine().sceneName();
    };
    EXPECT_EQ(nextFrom(1), "flower2");
    EXPECT_EQ(nextFrom(2), "flower1");
    EXPECT_EQ(nextFrom(3), "flower2");
    EXPECT_EQ(nextFrom(0), "flower1");
    EXPECT_EQ(nextFrom(-2), "flower1");
    // From level 4 on, either track.
    std::set<std::string> seen;
    for (int k = 0; k < 40; ++k)
        seen.insert(nextFrom(4 + k));
    EXPECT_EQ(seen, (std::set<std::string>{"flower1", "flower2"}));
}

}  // namespace
