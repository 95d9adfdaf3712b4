// The shipped burger tracks: they load cleanly, carry what the runner needs, and `next`
// picks the track from the level the scene started with.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "burger/BurgerScripts.h"
#include "burger/burgerPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsComponents.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NextScene.h"
#include "tests/support/SceneTags.h"

namespace {

// The parameter is a scene name. Each run gets its own engine with the burger scripts already
// registered, so a load in one track's run cannot affect the other.
class BurgerScenesTest : public ::testing::TestWithParam<std::string> {
protected:
    pa::test::EngineFixture fx_{burger::registerBurgerScripts};
};

TEST_P(BurgerScenesTest, LoadsCleanlyWithWhatTheRunnerNeeds) {
    fx_.load(GetParam());
    EXPECT_TRUE(fx_.engine().loadWarnings().empty());
    pa::Scene& scene = fx_.scene();
    pa::GameObject* player = scene.findWithTag("Player");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->script<burgerPlayer>(), nullptr);
    ASSERT_NE(player->get<pa::Collider3D>(), nullptr);
    // The body check has to be fatal, because the next line dereferences the pointer.
    ASSERT_NE(player->get<pa::Body3D>(), nullptr);
    EXPECT_EQ(player->get<pa::Body3D>()->type, pa::Body3D::Type::Kinematic);

    // The stack holder rides with the player.
    pa::GameObject* holder = scene.findWithTag("objects parent");
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->isDescendantOf(*player));

    // Every pickup, obstacle and the finish is a trigger, and the best line has plenty.
    const auto tags = {"meat", "cheese", "greens", "tomato", "obstacle", "finish"};
    // A fatal failure inside a helper only returns from the helper, so this wrapper is what ends
    // the test when the trigger check fails.
    ASSERT_NO_FATAL_FAILURE(pa::test::expectTriggers(scene, tags));
    std::size_t ingredients = 0;
    for (const char* tag : tags) {
        auto tagged = scene.findAllWithTag(tag);
        EXPECT_FALSE(tagged.empty()) << tag;
        // The tag is a plain character pointer, so it is turned into a string to compare text and
        // not addresses. Obstacles and the finish must exist but do not count as ingredients.
        if (std::string(tag) != "obstacle" && std::string(tag) != "finish")
            ingredients += tagged.size();
    }
    // The minimum is for the four ingredient kinds together: 5 meat, 4 cheese, 3 greens and 2
    // tomato would just pass.
    EXPECT_GE(ingredients, 14u);
    EXPECT_EQ(scene.findAllWithTag("finish").size(), 1u);

    // The layer templates carry their stack-piece scripts.
    const std::pair<const char*, const char*> layers[] = {{"meat", "burgerObject"},
                                                          {"cheese", "burgerCheese"},
                                                          {"greens", "burgerGreens"},
                                                          {"tomato", "burgerTomato"},
                                                          {"burgerHead", "burgerHead"}};
    // The head is checked here as a template only; it is not among the pickup tags above.
    for (const auto& [tmpl, script] : layers) {
        const pa::Template* t = scene.findTemplate(tmpl);
        ASSERT_NE(t, nullptr) << tmpl;
        EXPECT_NE(t->root().script(script), nullptr) << tmpl;
    }
}

INSTANTIATE_TEST_SUITE_P(Tracks, BurgerScenesTest, ::testing::Values("burger1", "burger2"));

TEST(BurgerNext, LoadsTheTrackForTheLevelTheSceneStartedWith) {
    // Each row lists the results that are accepted. Levels 1 to 3 allow exactly one, while level 4
    // passes with either track.
    const struct {
        int level;
        std::set<std::string> scenes;
    } cases[] = {{1, {"burger2"}},
                 {2, {"burger1"}},
                 {3, {"burger2"}},
                 {4, {"burger1", "burger2"}},
                 {0, {""}}};
    // One engine serves all rows, so the level is passed anew for each.
    pa::test::EngineFixture fx(burger::registerBurgerScripts);
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const std::string loaded = pa::test::sceneAfterNext<burgerPlayer>(fx, "burger1", c.level);
        EXPECT_TRUE(c.scenes.count(loaded)) << loaded;
    }
}

}  // namespace
