// The shipped fishing scene: every tag the scripts look for is there, and `next` always
// comes back to it.
#include <gtest/gtest.h>

#include "fishing/FishingScripts.h"
#include "fishing/FishingTags.h"
#include "fishing/playerFish.h"
#include "platform/core/GameObject.h"
#include "platform/save/SaveStore.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Fields.h"
#include "tests/support/SceneTags.h"

namespace {

TEST(FishingTags, EveryTagIsCarriedInTheScenes) {
    const auto missing = pa::test::tagsMissingFromScenes(
        fishing::tags::kAll, [](pa::ScriptRegistry& r) { fishing::registerFishingScripts(r); },
        {"fish"});
    EXPECT_TRUE(missing.empty()) << "first missing tag: " << (missing.empty() ? "" : missing[0]);
}

TEST(FishingScene, NextLoadsTheFishSceneWhateverTheLevel) {
    pa::test::EngineFixture fx(fishing::registerFishingScripts);
    for (int level : {1, 2, 3, 17, 0, -4}) {
        SCOPED_TRACE(level);
        fx.engine().save().setInt("level", level);
        fx.load("fish");
        fx.frames(1);
        fx.scene().find("Player")->script<playerFish>()->next();
        // A counter changed before the load shows that the scene started afresh.
        fx.engine().save().setInt("level", 50);
        fx.frames(2);
        EXPECT_EQ(fx.engine().sceneName(), "fish");
        auto* player = fx.scene().find("Player")->script<playerFish>();
        EXPECT_EQ(pa::test::fieldOf<int>(*player, "level"), 50);
    }
}

}  // namespace
