// The shipped giant tracks: they load cleanly, every zone sends a known group of
// opponents that walk on the mesh.
#include <gtest/gtest.h>

#include <string>

#include "giant/GiantRules.h"
#include "giant/GiantScripts.h"
#include "giant/giantAttacker.h"
#include "giant/playerGiant.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/PhysicsComponents.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SceneTags.h"

namespace {

// The parameter is a scene name, and gtest builds a new instance for each one, so every track is
// loaded by an engine fixture of its own.
class GiantScenesTest : public ::testing::TestWithParam<const char*> {
protected:
    pa::test::EngineFixture fx_{giant::registerGiantScripts};
};

TEST_P(GiantScenesTest, LoadsCleanlyWithZonesOfKnownGroupsOnTheMesh) {
    fx_.load(GetParam());
    EXPECT_TRUE(fx_.engine().loadWarnings().empty());
    pa::Scene& scene = fx_.scene();
    pa::GameObject* player = scene.findWithTag("Player");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->script<playerGiant>(), nullptr);
    ASSERT_NE(player->get<pa::Body3D>(), nullptr);

    // A fatal assertion inside the helper only returns from the helper; this wrapper also ends the
    // test here, before the zones are walked.
    ASSERT_NO_FATAL_FAILURE(pa::test::expectTriggers(scene, {"good", "bad", "case", "finish"}));
    EXPECT_EQ(scene.findAllWithTag("finish").size(), 1u);

    // Every zone sends a group, all of its opponents, each walking on the mesh.
    std::size_t sent = 0;
    for (pa::GameObject* zone : scene.findAllWithTag("case")) {
        auto* attacker = zone->script<giantAttacker>();
        ASSERT_NE(attacker, nullptr) << zone->path();
        const int group = giant::groupSize(attacker->opCount);
        EXPECT_GT(group, 0) << zone->path();
        for (int i = 0; i < giant::kZoneSlots; ++i) {
            pa::GameObject* op = attacker->op[i].get();
            // Slots must be filled from the front without gaps: with an opCount of 7, op[0] to
            // op[6] are set and the rest are null. The message adds one because the scene fields
            // count from op1.
            EXPECT_EQ(op != nullptr, i < group) << zone->path() << " op" << i + 1;
            if (!op) continue;
            EXPECT_TRUE(op->hasTag("opponent")) << op->path();
            EXPECT_NE(op->get<pa::NavAgent>(), nullptr) << op->path();
            ++sent;
        }
    }
    // Ties the zones to the scene as a whole: an opponent that no zone lists makes the right side
    // larger, and one listed by two zones makes the left side larger.
    EXPECT_EQ(sent, scene.findAllWithTag("opponent").size());
}

INSTANTIATE_TEST_SUITE_P(Tracks, GiantScenesTest, ::testing::Values("giant", "giant2"));

}  // namespace
