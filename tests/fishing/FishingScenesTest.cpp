// The shipped fishing scene: every tag the scripts look for is there, and `next` always
// comes back to it.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "fishing/FishingScripts.h"
#include "fishing/FishingTags.h"
#include "fishing/playerFish.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/save/SaveStore.h"
#include "tests/support/EngineFixture.h"

namespace {

void collectTags(const pa::GameObject& o, std::set<std::string>& tags) {
    tags.insert(o.tag());
    for (const pa::GameObject* c : o.children())
        collectTags(*c, tags);
}

TEST(FishingTags, EveryTagIsCarriedInTheScenes) {
    pa::test::EngineFixture fx(fishing::registerFishingScripts);
    std::set<std::string> tags;
    for (const char* scene : {"fish"}) {
        fx.load(scene);
        for (const pa::GameObject* o : fx.scene().objects())
            tags.insert(o->tag());
        for (const auto& [name, t] : fx.scene().templates())
            collectTags(t->root(), tags);
    }
    for (std::string_view tag : fishing::tags::kAll)
        EXPECT_TRUE(tags.count(std::string(tag))) << "no object carries \"" << tag << "\"";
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
        EXPECT_EQ(std::get<int>(player->type().field("level")->get(*player)), 50);
    }
}

}  // namespace
