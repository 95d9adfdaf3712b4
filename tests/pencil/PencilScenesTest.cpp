// The shipped pencil courses: they load cleanly, everything the pencil touches is a
// trigger, every tile can be drawn on, and past the finish there is paper enough for the
// longest pencil to be used up.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "pencil/PencilRules.h"
#include "pencil/PencilScripts.h"
#include "pencil/paperObj.h"
#include "pencil/pencilParent.h"
#include "pencil/playerPencil.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "shell/ShellScripts.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SceneTags.h"

namespace {

// The game's scripts and the shell's its scenes use (the follow camera).
void registerScripts(pa::ScriptRegistry& r) {
    shell::registerShellScripts(r);
    pencil::registerPencilScripts(r);
}

class PencilScenesTest : public ::testing::TestWithParam<const char*> {
protected:
    pa::test::EngineFixture fx_{registerScripts};
};

TEST_P(PencilScenesTest, LoadsCleanlyWithDrawablePaperAndADrawingAreaPastTheFinish) {
    fx_.load(GetParam());
    EXPECT_TRUE(fx_.engine().loadWarnings().empty());
    pa::Scene& scene = fx_.scene();
    pa::GameObject* player = scene.findWithTag("Player");
    ASSERT_NE(player, nullptr);
    auto* pencil = player->script<playerPencil>();
    ASSERT_NE(pencil, nullptr);
    ASSERT_NE(pencil->matBlack, nullptr);
    ASSERT_NE(player->get<pa::Body3D>(), nullptr);
    // The carrier is the pencil's parent and drives it.
    ASSERT_NE(player->parent(), nullptr);
    auto* carrier = player->parent()->script<pencilParent>();
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(carrier->player.get(), player);

    ASSERT_NO_FATAL_FAILURE(
        pa::test::expectTriggers(scene, {"paper", "pen", "penBad", "obstacle", "finish"}));
    const auto finishes = scene.findAllWithTag("finish");
    ASSERT_EQ(finishes.size(), 1u);
    const float finishZ = finishes[0]->position().z;

    // Rows of tiles past the finish, by their distance in half units.
    std::map<long, int> rowsPast;
    for (pa::GameObject* tile : scene.findAllWithTag("paper")) {
        EXPECT_NE(tile->script<paperObj>(), nullptr) << tile->path();
        EXPECT_NE(tile->get<pa::MeshRenderer>(), nullptr) << tile->path();
        if (tile->position().z > finishZ) ++rowsPast[std::lround(tile->position().z * 2.0f)];
    }
    // Each row spans the lane, so a pencil anywhere in it draws at least one tile a row.
    int fullRows = 0;
    for (const auto& [row, tiles] : rowsPast)
        if (tiles == 5) ++fullRows;
    EXPECT_GT(fullRows, pencil::kMaxSize);
}

INSTANTIATE_TEST_SUITE_P(Courses, PencilScenesTest, ::testing::Values("pencil", "pencil2"));

}  // namespace
