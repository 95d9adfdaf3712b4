// The shipped fabric scenes: they load cleanly, carry every tag the scripts look for, hold
// at least their goal of must-cut parts and enough good ones to lose on, and `next` goes by the
// level played.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "fabric/FabricRules.h"
#include "fabric/FabricScripts.h"
#include "fabric/FabricTags.h"
#include "fabric/fabricFall.h"
#include "fabric/fabricPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/save/SaveStore.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SceneTags.h"

namespace {

const std::vector<std::string> kScenes{"fabric0", "fabric1", "fabric2"};

TEST(FabricTags, EveryTagIsCarriedInTheScenes) {
    const auto missing = pa::test::tagsMissingFromScenes(
        fabric::tags::kAll, [](pa::ScriptRegistry& r) { fabric::registerFabricScripts(r); },
        kScenes);
    EXPECT_TRUE(missing.empty()) << "first missing tag: " << (missing.empty() ? "" : missing[0]);
}

TEST(FabricScenes, EachHoldsItsGoalOfMustCutPartsAmongGoodOnes) {
    pa::test::EngineFixture fx(fabric::registerFabricScripts);
    for (const std::string& name : kScenes) {
        SCOPED_TRACE(name);
        fx.load(name);
        EXPECT_TRUE(fx.engine().loadWarnings().empty());
        int must = 0;
        int good = 0;
        for (pa::GameObject* part : fx.scene().findAllWithTag(fabric::tags::kFabricPart)) {
            const auto* fall = part->script<fabricFall>();
            ASSERT_NE(fall, nullptr) << part->name();
            if (fall->mustCut) ++must;
            if (fall->good) ++good;
        }
        EXPECT_GE(must, *fabric::goalOf(name));
        // Enough cloth to lose on, too.
        EXPECT_GE(good, fabric::kWrongCutLimit);
    }
}

TEST(FabricScenes, NextLoadsTheSceneForTheLevelTheSceneStartedWith) {
    const struct {
        int level;
        std::set<std::string> scenes;
    } cases[] = {{1, {"fabric1"}},
                 {2, {"fabric2"}},
                 {3, {"fabric0", "fabric1", "fabric2"}},
                 {8, {"fabric0", "fabric1", "fabric2"}},
                 {0, {"fabric0"}},
                 {-3, {"fabric0"}}};
    pa::test::EngineFixture fx(fabric::registerFabricScripts);
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        fx.engine().save().setInt("level", c.level);
        fx.load("fabric0");
        fx.frames(1);
        // The counter moves on at a win; `next` still goes by the level played.
        fx.engine().save().setInt("level", c.level + 1);
        auto* cutter = fx.scene().find("Player")->script<fabricPlayer>();
        // A count set here tells a reload of the same scene from no load at all.
        cutter->goodCount = 3;
        cutter->next();
        fx.frames(1);
        EXPECT_TRUE(c.scenes.count(fx.engine().sceneName())) << fx.engine().sceneName();
        cutter = fx.scene().find("Player")->script<fabricPlayer>();
        EXPECT_EQ(cutter->goodCount == 3, c.level < 1);
    }
}

}  // namespace
