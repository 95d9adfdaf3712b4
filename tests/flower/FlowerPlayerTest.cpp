// The flower runner's rules, with contacts handed straight to the player on a small scene
// (the .play scenarios run them through physics on the shipped tracks).
#include <gtest/gtest.h>

#include <string>

#include "flower/FlowerScripts.h"
#include "flower/flowerPlayer.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/GameObject.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/UiComponents.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Events.h"
#include "tests/support/RunnerTest.h"

namespace {

// The plant parts start shown, so the start's bare plant shows; the player stands off the
// origin so an effect placed by the wrong coordinates shows.
const char* kScene = R"({
  "scene": "flowertest",
  "templates": {"splash": {"name": "Splash"}, "snip": {"name": "Snip"}},
  "objects": [
    {"name": "Water", "tag": "water"}, {"name": "Scissors", "tag": "scissors"},
    {"name": "Finish", "tag": "finish"}, {"name": "WinEffect", "active": false},
    {"name": "Player", "tag": "Player", "position": [0.5, 0.25, 3],
     "scripts": {"flowerPlayer": {"beginButton": "Canvas/Begin", "branch": "Branch",
       "leaf": "Leaf", "leaf2": "Leaf2", "flower": "Bud", "flower2": "F2", "flower3": "F3",
       "flower4": "F4", "flower5": "F5", "flower6": "F6", "flower7": "F7", "flower8": "F8",
       "flower9": "F9", "flower10": "F10", "flower11": "F11",
       "waterParticle": "template:splash", "scissorsParticle": "template:snip",
       "winParticle": "WinEffect", "winButton": "Canvas/Win",
       "finishText": "Canvas/Win/Verdict", "levelText": "Canvas/Level",
       "joystick": "Canvas/Stick"}},
     "children": [{"name": "Branch"}, {"name": "Leaf"}, {"name": "Leaf2"}, {"name": "Bud"},
       {"name": "F2"}, {"name": "F3"}, {"name": "F4"}, {"name": "F5"}, {"name": "F6"},
       {"name": "F7"}, {"name": "F8"}, {"name": "F9"}, {"name": "F10"}, {"name": "F11"}]},
    {"name": "Canvas", "canvas": {}, "children": [
      {"name": "Stick", "joystick": {"radius": 150}},
      {"name": "Level", "text": {}},
      {"name": "Begin", "button": {"target": "Player", "method": "begin"}},
      {"name": "Win", "active": false, "children": [{"name": "Verdict", "text": {}}]}
    ]}
  ]
})";

const char* kParts[] = {"Branch", "Leaf", "Leaf2", "Bud", "F2", "F3",  "F4",
                        "F5",     "F6",   "F7",    "F8",  "F9", "F10", "F11"};

class FlowerPlayerTest : public pa::test::RunnerTest<flowerPlayer> {
protected:
    FlowerPlayerTest() : RunnerTest(flower::registerFlowerScripts, "flowertest", kScene) {
        // Left frozen by an earlier level: the scene sets the time scale itself.
        fx_.engine().setTimeScale(0.0f);
        reload(5);
    }

    // The pickup is shown again so one object can be taken over and over.
    void touch(const std::string& name, int times = 1) {
        for (int k = 0; k < times; ++k) {
            obj(name).show();
            script_->onContactBegin(obj(name));
        }
    }
    // The parts shown, as one letter each in kParts order.
    std::string shown() {
        std::string s;
        for (const char* p : kParts)
            s += obj("Player/" + std::string(p)).activeSelf() ? '1' : '0';
        return s;
    }
};

TEST_F(FlowerPlayerTest, StartsBareAtTimeScaleOneWithTheLevelReadAndSent) {
    EXPECT_EQ(script_->level, 5);
    EXPECT_EQ(fx_.engine().timeScale(), 1.0f);
    EXPECT_EQ(script_->flowerCount, 0);
    EXPECT_EQ(shown(), "00000000000000");
    EXPECT_EQ(obj("Canvas/Level").get<pa::UiText>()->text, "Level 5");
    const auto& events = fx_.engine().analytics().events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, "levelStarted");
    EXPECT_EQ(events[0].text, "5");
}

TEST_F(FlowerPlayerTest, WaterGrowsAndScissorsCutTheRowOfPartsOneStageAtATime) {
    touch("Water", 3);
    EXPECT_EQ(shown(), "10100000000000");
    touch("Water");
    EXPECT_EQ(shown(), "00010000000000");
    touch("Water");
    EXPECT_EQ(shown(), "00001100000000");
    EXPECT_FALSE(obj("Water").activeSelf());
    touch("Scissors");
    EXPECT_EQ(script_->flowerCount, 4);
    EXPECT_EQ(shown(), "00010000000000");
    EXPECT_FALSE(obj("Scissors").activeSelf());

    // Each pickup leaves its effect ahead of the player and a little up.
    auto splashes = fx_.scene().findAllNamed("Splash");
    auto snips = fx_.scene().findAllNamed("Snip");
    ASSERT_EQ(splashes.size(), 5u);
    ASSERT_EQ(snips.size(), 1u);
    const pa::Vec3 p = player_->position();
    for (const pa::GameObject* e : {splashes[0], snips[0]}) {
        EXPECT_FLOAT_EQ(e->position().x, p.x);
        EXPECT_FLOAT_EQ(e->position().y, p.y + 0.35f);
        EXPECT_FLOAT_EQ(e->position().z, p.z + 2.75f);
        EXPECT_EQ(e->parent(), nullptr);
    }
}

TEST_F(FlowerPlayerTest, ScissorsOnABarePlantAreUndoneAFrameLater) {
    touch("Scissors");
    EXPECT_EQ(script_->flowerCount, -1);
    EXPECT_EQ(shown(), "00000000000000");
    fx_.frames(1);
    EXPECT_EQ(script_->flowerCount, 0);
    touch("Water");
    EXPECT_EQ(script_->flowerCount, 1);
    EXPECT_EQ(shown(), "10000000000000");
}

TEST_F(FlowerPlayerTest, WaterOnAFullFlowerIsUndoneAFrameLater) {
    touch("Water", 13);
    fx_.frames(1);
    EXPECT_EQ(shown(), "00001111111111");
    touch("Water");
    EXPECT_EQ(script_->flowerCount, 14);
    EXPECT_EQ(shown(), "00001111111111");
    fx_.frames(1);
    EXPECT_EQ(script_->flowerCount, 13);
    // The clamp leaves the parts alone: hide one and the frame does not bring it back.
    obj("Player/F11").hide();
    fx_.frames(1);
    EXPECT_FALSE(obj("Player/F11").activeSelf());
    touch("Scissors");
    EXPECT_EQ(script_->flowerCount, 12);
    EXPECT_EQ(shown(), "00001111111110");
}

TEST_F(FlowerPlayerTest, FinishGivesTheVerdictSavesTheLevelAndFreezes) {
    touch("Water", 8);
    touch("Finish");
    EXPECT_TRUE(obj("WinEffect").activeSelf());
    EXPECT_TRUE(obj("Canvas/Win").activeSelf());
    EXPECT_EQ(fx_.engine().timeScale(), 0.0f);
    EXPECT_EQ(fx_.engine().save().getInt("level", 0), 6);
    EXPECT_EQ(obj("Canvas/Win/Verdict").get<pa::UiText>()->text, "Nice job!");
    pa::test::expectLastFinished(fx_.engine(), true, 8.0f);
}

}  // namespace
