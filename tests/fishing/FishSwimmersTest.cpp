// Spawners start releasing once the dive begins and keep on; swimmers swim a fixed
// distance each physics step and vanish at a destroyer.
#include <gtest/gtest.h>

#include <string>

#include "fishing/FishingScripts.h"
#include "fishing/fishObjMove.h"
#include "fishing/fishSpawn.h"
#include "fishing/playerFish.h"
#include "platform/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace {

const char* kScene = R"({
  "scene": "swimtest",
  "templates": {
    "fish": {"name": "Swimmer", "tag": "fish", "scripts": {"fishObjMove": {}}},
    "fish2": {"name": "Swimmer", "tag": "fish2", "scripts": {"fishObjMove": {}}},
    "crab": {"name": "Swimmer", "tag": "crab", "scripts": {"fishObjMove": {}}},
    "boot": {"name": "Swimmer", "tag": "boot", "scripts": {"fishObjMove": {}}}
  },
  "objects": [
    {"name": "Player", "tag": "Player", "scripts": {"playerFish": {}}},
    {"name": "Spawner", "tag": "spawner", "position": [1, -20, 3],
     "scripts": {"fishSpawn": {"fish": "template:fish", "fish2": "template:fish2",
                               "crab": "template:crab", "boot": "template:boot"}}},
    {"name": "Loose", "tag": "boot", "position": [0, -5, 0],
     "collider": {"shape": "box", "size": [0.5, 0.5, 0.5], "trigger": true},
     "body": {"type": "kinematic"}, "scripts": {"fishObjMove": {}}},
    {"name": "Destroyer", "tag": "destroyer", "position": [-8, -5, 0],
     "collider": {"shape": "box", "size": [0.5, 4, 4], "trigger": true}}
  ]
})";

class FishSwimmersTest : public ::testing::Test {
protected:
    FishSwimmersTest() : fx_(fishing::registerFishingScripts) {
        fx_.loadSceneText("swimtest", kScene);
        fx_.frames(1);
        catcher_ = fx_.scene().find("Player")->script<playerFish>();
        spawner_ = fx_.scene().find("Spawner")->script<fishSpawn>();
        // Keep the catcher still while it "dives", so only the spawner's rules are seen.
        catcher_->done = true;
    }
    std::size_t swimmers() { return fx_.scene().findAllNamed("Swimmer").size(); }

    pa::test::EngineFixture fx_;
    playerFish* catcher_ = nullptr;
    fishSpawn* spawner_ = nullptr;
};

TEST_F(FishSwimmersTest, SpawnerWaitsForTheDiveThenReleasesBesideItselfForAsLongAsItRuns) {
    EXPECT_GE(spawner_->rate, 0.0f);
    EXPECT_LE(spawner_->rate, 1.5f);
    fx_.seconds(5.0f);
    EXPECT_FALSE(spawner_->began);
    EXPECT_EQ(swimmers(), 0u);

    catcher_->began = true;
    fx_.frames(1);
    EXPECT_TRUE(spawner_->began);
    // The first release within 1.5 s, then one every 0.75 to 2 s.
    fx_.seconds(1.6f);
    EXPECT_GE(swimmers(), 1u);
    fx_.seconds(20.0f);
    const std::size_t released = swimmers();
    EXPECT_GE(released, 10u);
    EXPECT_LE(released, 29u);
    EXPECT_GE(spawner_->rate, 0.75f);
    EXPECT_LE(spawner_->rate, 2.0f);
    EXPECT_NE(spawner_->spawnObj, nullptr);
    // Every release starts at the spawner + (5, 0, 0) and swims towards -x only.
    for (pa::GameObject* s : fx_.scene().findAllNamed("Swimmer")) {
        EXPECT_FLOAT_EQ(s->position().y, -20.0f);
        EXPECT_FLOAT_EQ(s->position().z, 3.0f);
        EXPECT_LT(s->position().x, 6.0f);
    }
}

TEST_F(FishSwimmersTest, SwimmerMovesItsSpeedEachStepAndVanishesAtTheDestroyer) {
    pa::GameObject& loose = *fx_.scene().find("Loose");
    const float speed = loose.script<fishObjMove>()->moveSpeed;
    EXPECT_GE(speed, 0.035f);
    EXPECT_LE(speed, 0.07f);
    const float x = loose.position().x;
    // One second is 50 physics steps; at half speed, half as many steps.
    fx_.seconds(1.0f);
    EXPECT_NEAR(loose.position().x, x - 50.0f * speed, 1e-4f);
    fx_.engine().setTimeScale(0.5f);
    fx_.seconds(1.0f);
    EXPECT_NEAR(loose.position().x, x - 75.0f * speed, 1e-4f);
    fx_.engine().setTimeScale(1.0f);
    EXPECT_TRUE(loose.activeSelf());
    fx_.seconds(4.0f);
    EXPECT_FALSE(loose.activeSelf());
}

}  // namespace
