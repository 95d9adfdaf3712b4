// The shipped ice tracks load cleanly and carry a full pile on the runner.
#include <gtest/gtest.h>

#include <string>

#include "ice/IceRules.h"
#include "ice/IceScripts.h"
#include "ice/playerIce.h"
#include "platform/core/GameObject.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SceneTags.h"

namespace {

// The parameter is the name of a scene, so each track runs as a test of its own.
class IceScenesTest : public ::testing::TestWithParam<const char*> {
protected:
    pa::test::EngineFixture fx_{ice::registerIceScripts};
};

TEST_P(IceScenesTest, LoadsCleanlyWithThePileAndTriggers) {
    fx_.load(GetParam());
    EXPECT_TRUE(fx_.engine().loadWarnings().empty());
    pa::Scene& scene = fx_.scene();
    pa::GameObject* player = scene.findWithTag("Player");
    // The pointers are checked with ASSERT because the lines below dereference them.
    ASSERT_NE(player, nullptr);
    auto* script = player->script<playerIce>();
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(script->objBegin);
    for (int i = 0; i < ice::kPileSlots; ++i) {
        ASSERT_TRUE(script->obj[i]) << "obj" << i + 1;
        // The pile must start hidden, as the runner switches slots on only as scoops come in.
        EXPECT_FALSE(script->obj[i]->activeSelf()) << "obj" << i + 1;
    }
    EXPECT_TRUE(script->brown && script->white && script->green && script->red);
    // A fatal failure inside a helper ends only the helper, so the wrapper is needed to stop this
    // test as well.
    ASSERT_NO_FATAL_FAILURE(pa::test::expectTriggers(
        scene, {"ice brown", "ice white", "ice red", "ice green", "obstacle", "finish"}));
    EXPECT_EQ(scene.findAllWithTag("finish").size(), 1u);
}

// A new track is covered once its scene name is added here.
INSTANTIATE_TEST_SUITE_P(Tracks, IceScenesTest, ::testing::Values("ice1", "ice2"));

}  // namespace
