// The toilet's rules on a small scene: the dirt display and its range, the pickups, the
// finish, the lane and the drive, and `next` on the shipped scenes. Contacts are handed
// straight to the script (the .play scenarios run them through physics).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/analytics/Analytics.h"
#include "platform/core/GameObject.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Joystick.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Events.h"
#include "tests/support/NextScene.h"
#include "tests/support/RunnerTest.h"
#include "tests/support/Shown.h"
#include "toilet/ToiletScripts.h"
#include "toilet/playerWc.h"

namespace {

// The toilet lies so that its own down axis points along world +z.
const char* kScene = R"({
  "scene": "wctest",
  "objects": [
    {"name": "Good{i}", "tag": "good", "repeat": {"count": 10}},
    {"name": "Bad{i}", "tag": "bad", "repeat": {"count": 6}},
    {"name": "Finish", "tag": "finish"},
    {"name": "Player", "position": [0, 0, 2], "rotation": [-90, 0, 0],
     "scripts": {"playerWc": {"beginButton": "Canvas/Begin", "finishButton": "Canvas/FinishScreen",
       "finishPar": "FinishEffect", "dirt": "Spot1", "crap": "Spot2", "crap2": "Spot3",
       "crap3": "Spot4", "crap4": "Spot5", "crap5": "Spot6", "crap6": "Spot7",
       "crap7": "Spot8", "crap8": "Spot9", "crap9": "Spot10", "crap10": "Spot11",
       "crap11": "Spot12", "gleamPar": "Gleam", "joystick": "Canvas/Stick"}}},
    {"name": "Spot{i}", "repeat": {"count": 12}},
    {"name": "Gleam"}, {"name": "FinishEffect", "active": false},
    {"name": "Canvas", "canvas": {}, "children": [
      {"name": "Stick", "joystick": {"radius": 150}},
      {"name": "Begin", "button": {"target": "Player", "method": "begin"}},
      {"name": "FinishScreen", "active": false}
    ]}
  ]
})";

class PlayerWcTest : public pa::test::RunnerTest<playerWc> {
protected:
    PlayerWcTest() : RunnerTest(toilet::registerToiletScripts, "wctest", kScene) { reload(); }

    // A fresh scene at level 3, past its first frame.
    void reload() { RunnerTest::reload(3); }

    // How many spots show, after checking that they are the first of the row.
    int spotsShown() { return pa::test::leadingShown(fx_.scene(), "Spot", 12, "spot"); }
    bool gleams() { return obj("Gleam").activeSelf(); }

    playerWc*& wc_ = script_;
};

TEST_F(PlayerWcTest, StartsWithEightSpotsAndNoGleam) {
    EXPECT_EQ(wc_->crapCount, 8);
    EXPECT_EQ(spotsShown(), 8);
    EXPECT_FALSE(gleams());
    EXPECT_EQ(wc_->level, 3);
    EXPECT_EQ(fx_.engine().timeScale(), 1.0f);
    EXPECT_EQ(fx_.engine().analytics().events().back().text, std::optional<std::string>("3"));
}

TEST_F(PlayerWcTest, DirtDisplayFollowsTheCountAndOutOfRangeCountsComeBackAFrameLater) {
    const struct {
        int count;
        int shown;      // spots after checkCrap, from a display of 5 spots
        bool gleam;     // from a display without the gleam
        int nextFrame;  // the count after one more frame
    } cases[] = {{0, 0, true, 0},   {1, 1, false, 1},   {7, 7, false, 7},  {12, 12, false, 12},
                 {-1, 5, false, 0}, {13, 5, false, 12}, {-40, 5, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count));
        wc_->crapCount = 5;
        wc_->checkCrap();
        wc_->crapCount = c.count;
        wc_->checkCrap();
        EXPECT_EQ(spotsShown(), c.shown);
        EXPECT_EQ(gleams(), c.gleam);
        fx_.frames(1);
        EXPECT_EQ(wc_->crapCount, c.nextFrame);
        // The frame's clamp leaves the display as it was.
        EXPECT_EQ(spotsShown(), c.shown);
    }
}

TEST_F(PlayerWcTest, EightCleanersGleamAndPickupsPastEitherEndChangeNothingOnScreen) {
    for (int i = 1; i <= 8; ++i) {
        touch("Good" + std::to_string(i));
        EXPECT_FALSE(obj("Good" + std::to_string(i)).activeSelf());
        EXPECT_EQ(wc_->crapCount, 8 - i);
        EXPECT_EQ(spotsShown(), 8 - i);
        EXPECT_EQ(gleams(), i == 8);
    }
    // One more on a clean toilet: -1 for a frame, the gleam stays.
    touch("Good9");
    EXPECT_EQ(wc_->crapCount, -1);
    EXPECT_TRUE(gleams());
    fx_.frames(1);
    EXPECT_EQ(wc_->crapCount, 0);
    // Dirt on a clean toilet brings the first spot back and the gleam goes.
    touch("Bad1");
    EXPECT_EQ(spotsShown(), 1);
    EXPECT_FALSE(gleams());

    // Up to twelve and one past: 13 for a frame, the display full.
    wc_->crapCount = 11;
    touch("Bad2");
    EXPECT_EQ(spotsShown(), 12);
    touch("Bad3");
    EXPECT_EQ(wc_->crapCount, 13);
    EXPECT_EQ(spotsShown(), 12);
    fx_.frames(1);
    EXPECT_EQ(wc_->crapCount, 12);
}

TEST_F(PlayerWcTest, FinishScoresTheDirtLeftSavesTheLevelAndFreezes) {
    touch("Good1");
    touch("Bad1");
    touch("Bad2");
    touch("Finish");
    EXPECT_TRUE(obj("Canvas/FinishScreen").activeSelf());
    EXPECT_TRUE(obj("FinishEffect").activeSelf());
    EXPECT_EQ(fx_.engine().timeScale(), 0.0f);
    EXPECT_EQ(fx_.engine().save().getInt("level", 0), 4);
    pa::test::expectLastFinished(fx_.engine(), true, 9.0f);
}

TEST_F(PlayerWcTest, SteersInTheOffCentreLaneAndDrivesAlongItsDownAxisAfterBegin) {
    auto* stick = obj("Canvas/Stick").get<pa::Joystick>();
    const struct {
        float from;
        float to;
    } lane[] = {{-5.0f, -2.06f}, {5.0f, 1.64f}, {-2.0f, -2.0f}, {1.6f, 1.6f}};
    for (const auto& c : lane) {
        player_->setPosition({c.from, 0.0f, 2.0f});
        fx_.frames(1);
        EXPECT_FLOAT_EQ(player_->position().x, c.to) << "from " << c.from;
    }
    // Before begin only the stick moves it; after, 7 units a second along world +z.
    stick->setAxes({0.0f, 1.0f});
    fx_.seconds(1.0f);
    EXPECT_NEAR(player_->position().z, 12.0f, 0.17f);
    stick->setAxes({0.0f, 0.0f});
    wc_->begin();
    EXPECT_FALSE(obj("Canvas/Begin").activeSelf());
    fx_.seconds(1.0f);
    EXPECT_NEAR(player_->position().z, 19.0f, 0.15f);
    EXPECT_NEAR(player_->position().y, 0.0f, 1e-4f);
    // Done stops both; the lane still holds.
    wc_->done = true;
    stick->setAxes({1.0f, 1.0f});
    player_->setPosition({3.0f, 0.0f, 19.0f});
    fx_.seconds(1.0f);
    EXPECT_FLOAT_EQ(player_->position().x, 1.64f);
    EXPECT_FLOAT_EQ(player_->position().z, 19.0f);
}

TEST(ToiletNext, LoadsTheSceneForTheLevelTheSceneStartedWith) {
    const struct {
        int level;
        std::set<std::string> scenes;
    } cases[] = {{1, {"wc2"}},       {2, {"wc"}}, {3, {"wc", "wc2"}},
                 {7, {"wc", "wc2"}}, {0, {""}},   {-3, {""}}};
    pa::test::EngineFixture fx(toilet::registerToiletScripts);
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const std::string loaded = pa::test::sceneAfterNext<playerWc>(fx, "wc", c.level);
        EXPECT_TRUE(c.scenes.count(loaded)) << loaded;
    }
    fx.load("wc");
    EXPECT_TRUE(fx.engine().loadWarnings().empty());
}

}  // namespace
