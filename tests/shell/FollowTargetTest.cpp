// A camera on a moving rig keeps its start offset from its target along the marked axes and
// leaves the others to the rig.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "shell/ShellScripts.h"
#include "tests/support/EngineFixture.h"

namespace {

const char* kScene = R"({
  "scene": "follow",
  "objects": [
    {"name": "Runner", "position": [1, 0, 2]},
    {"name": "Rig", "position": [0, 0, 0], "children": [
      {"name": "Eye", "position": [0, 5, -4],
       "scripts": {"followTarget": {"target": "Runner", "axes": [0, 0, 1]}}}]},
    {"name": "Loose", "position": [3, 3, 3], "scripts": {"followTarget": {}}}
  ]
})";

TEST(FollowTarget, KeepsTheStartOffsetAlongItsAxesAndLeavesTheRestToItsParent) {
    pa::test::EngineFixture fx(shell::registerShellScripts);
    fx.loadSceneText("follow", kScene);
    fx.frames(1);
    pa::GameObject& runner = *fx.scene().find("Runner");
    pa::GameObject& rig = *fx.scene().find("Rig");
    pa::GameObject& eye = *fx.scene().find("Rig/Eye");
    runner.setPosition({-2, 0, -7});
    rig.setPosition({0.5f, 1, 10});
    fx.frames(1);
    // z follows the runner (start offset -6); x and y stay where the rig puts the eye.
    EXPECT_FLOAT_EQ(eye.position().x, 0.5f);
    EXPECT_FLOAT_EQ(eye.position().y, 6.0f);
    EXPECT_FLOAT_EQ(eye.position().z, -13.0f);
    // With no target it stays as it is.
    EXPECT_EQ(fx.scene().find("Loose")->position(), pa::Vec3(3, 3, 3));
}

}  // namespace
