// The pregnancy run's rules on a small scene: the start, the pickups and the health bar,
// the failure step, the months, the finish and `next` on the shipped scenes. Contacts
// are handed straight to the script (the .play scenarios run them through physics).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/analytics/Analytics.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderComponents.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiComponents.h"
#include "pregnancy/PregnancyScripts.h"
#include "pregnancy/playerPreg.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Events.h"
#include "tests/support/NextScene.h"
#include "tests/support/RunnerTest.h"

namespace {

// Holds just what the script refers to. Twelve month pickups take the month from 1 to 13. The
// balls, Cam2, Run, Win and Fail start inactive, so a test can see the script switch them on, and
// the player starts off centre, at x 0.5 and z 2, so that movement on both axes shows.
const char* kScene = R"({
  "scene": "pregtest",
  "assets": {
    "animations": {"walk": {"pose": "walk"}, "idle": {"pose": "idle"}},
    "sprites": {"bar1": {}, "bar2": {}, "bar3": {}, "bar4": {}, "bar5": {}, "bar6": {},
                "bar7": {}, "bar8": {}, "bar9": {}, "bar10": {}, "bar11": {}}
  },
  "objects": [
    {"name": "Good{i}", "tag": "good", "repeat": {"count": 4}},
    {"name": "Bad{i}", "tag": "bad", "repeat": {"count": 4}},
    {"name": "Month{i}", "tag": "case", "repeat": {"count": 12}},
    {"name": "Finish", "tag": "finish"},
    {"name": "Ball{i}", "active": false, "repeat": {"count": 6}},
    {"name": "Cam1"}, {"name": "Cam2", "active": false},
    {"name": "Player", "position": [0.5, 0, 2], "animator": {},
     "scripts": {"playerPreg": {"beginButton": "Canvas/Begin", "finishButton": "Canvas/Win",
       "failButton": "Canvas/Fail", "pregCanvas": "Canvas/Run", "cam1": "Cam1", "cam2": "Cam2",
       "ball": "Ball1", "ball2": "Ball2", "ball3": "Ball3", "ball4": "Ball4", "ball5": "Ball5",
       "ball6": "Ball6", "animWalk": "walk", "animIdle": "idle", "healthBar": "Canvas/Run/Bar",
       "bar1": "bar1", "bar2": "bar2", "bar3": "bar3", "bar4": "bar4", "bar5": "bar5",
       "bar6": "bar6", "bar7": "bar7", "bar8": "bar8", "bar9": "bar9", "bar10": "bar10",
       "bar11": "bar11", "levelText": "Canvas/LevelText", "timeText": "Canvas/Run/Month",
       "joystick": "Canvas/Stick"}}},
    {"name": "Canvas", "canvas": {}, "children": [
      {"name": "Stick", "joystick": {"radius": 150}},
      {"name": "LevelText", "text": {}},
      {"name": "Run", "active": false, "children": [
        {"name": "Bar", "image": {}}, {"name": "Month", "text": {}}]},
      {"name": "Begin", "button": {"target": "Player", "method": "begin"}},
      {"name": "Win", "active": false}, {"name": "Fail", "active": false}
    ]}
  ]
})";

// Calls the script and its contacts directly, and runs frames only where a result appears in the
// frame update. This keeps apart what changes at the touch and what changes a frame later.
class PlayerPregTest : public pa::test::RunnerTest<playerPreg> {
protected:
    PlayerPregTest() : RunnerTest(pregnancy::registerPregnancyScripts, "pregtest", kScene) {
        // The tests start at level 3: the level text, the start event and the saved counter are
        // all checked against it.
        reload(3);
    }

    // The name of the sprite on the health bar now, or an empty string if the image has none.
    std::string bar() {
        const pa::Sprite* s = obj("Canvas/Run/Bar").get<pa::UiImage>()->sprite;
        return s ? s->name : "";
    }
    // Reads the ball's own active flag. Balls are numbered from 1, like the names the repeat gives
    // them.
    bool grown(int i) { return obj("Ball" + std::to_string(i)).activeSelf(); }

    // A reference to the base class's pointer and not a copy of it, so it follows when the base
    // points to another script.
    playerPreg*& preg_ = script_;
};

TEST_F(PlayerPregTest, StartsAtHealth45AndMonth1StandingUntilBegin) {
    EXPECT_EQ(preg_->health, 45.0f);
    EXPECT_EQ(preg_->month, 1);
    EXPECT_EQ(bar(), "bar6");
    EXPECT_EQ(obj("Canvas/Run/Month").get<pa::UiText>()->text, "Month 1");
    EXPECT_EQ(obj("Canvas/LevelText").get<pa::UiText>()->text, "Level 3");
    EXPECT_EQ(anim(), "idle");
    // The newest event carries the level as text, so it is compared with "3" and not with a
    // number.
    EXPECT_EQ(fx_.engine().analytics().events().back().text, std::optional<std::string>("3"));

    preg_->begin();
    EXPECT_TRUE(preg_->began);
    EXPECT_EQ(anim(), "walk");
    EXPECT_TRUE(obj("Canvas/Run").activeSelf());
    EXPECT_FALSE(obj("Canvas/Begin").activeSelf());
    // The walk: 5.25 units a second along her forward axis; the band holds her x at 1.
    obj("Canvas/Stick").get<pa::Joystick>()->setAxes({1.0f, 0.0f});
    // Full right for one second would carry her past the edge, so x stops at 1. Forward she goes
    // from z = 2 to 2 + 5.25 = 7.25; the tolerance of 0.11 is about 0.02 seconds of walking.
    fx_.seconds(1.0f);
    EXPECT_FLOAT_EQ(player_->position().x, 1.0f);
    EXPECT_NEAR(player_->position().z, 7.25f, 0.11f);
}

// A good pickup adds 4 and a bad one takes 15: 45 + 4 + 4 = 53, then 53 - 15 = 38. The bar numbers
// run the other way, from bar1 for the fullest to bar11 for empty.
TEST_F(PlayerPregTest, PickupsMoveTheHealthAndTheBarFollowsAFrameLater) {
    touch("Good1");
    touch("Good2");
    EXPECT_FALSE(obj("Good1").activeSelf());
    // The bar is redrawn in the frame update, so its sprite is read after a frame has run.
    fx_.frames(1);
    EXPECT_EQ(preg_->health, 53.0f);
    EXPECT_EQ(bar(), "bar5");
    touch("Bad1");
    fx_.frames(1);
    EXPECT_EQ(preg_->health, 38.0f);
    EXPECT_EQ(bar(), "bar7");
    // Not clamped above 100.
    preg_->health = 99.0f;
    touch("Good3");
    fx_.frames(1);
    EXPECT_EQ(preg_->health, 103.0f);
    EXPECT_EQ(bar(), "bar1");
    // Passing 100 does not end the level; the finish or a failure does.
    EXPECT_FALSE(preg_->done);
}

TEST_F(PlayerPregTest, ThreeBadPickupsFailTheLevelWithOneEventAndHideTheGrowth) {
    preg_->begin();
    // Four month pickups bring the month to 5, at which three balls show, so there is something
    // for the failure to hide.
    for (int i = 0; i < 4; ++i)
        touch("Month" + std::to_string(i + 1));
    EXPECT_TRUE(grown(1));
    EXPECT_TRUE(grown(2));
    EXPECT_TRUE(grown(3));
    touch("Bad1");
    touch("Bad2");
    fx_.frames(1);
    // Two bad pickups leave 45 - 30 = 15, which is still alive.
    EXPECT_FALSE(preg_->done);
    touch("Bad3");
    // The health is 0 at the touch itself, but the failure is carried out in the next frame, so
    // one frame is run before the rest is checked.
    EXPECT_EQ(preg_->health, 0.0f);
    fx_.frames(1);
    EXPECT_TRUE(preg_->done);
    EXPECT_EQ(bar(), "bar11");
    EXPECT_EQ(fx_.engine().timeScale(), 0.0f);
    EXPECT_TRUE(obj("Canvas/Fail").activeSelf());
    EXPECT_FALSE(obj("Canvas/Run").activeSelf());
    for (int i = 1; i <= 6; ++i)
        EXPECT_FALSE(grown(i)) << "ball " << i;
    const auto& last = fx_.engine().analytics().events().back();
    EXPECT_FALSE(last.completed);
    EXPECT_EQ(last.score, 0.0f);
    // The fail screen stays; the event is not sent again and the counter is kept.
    touch("Bad4");
    // Time is stopped, yet frames still run. Thirty of them, after one more bad touch, would
    // expose an event sent once per frame.
    fx_.frames(30);
    EXPECT_EQ(pa::test::eventsOfKind(fx_.engine(), "levelFinished"), 1u);
    // Failing does not advance the level, so the same one can be played again.
    EXPECT_EQ(fx_.engine().save().getInt("level", 0), 3);
}

TEST_F(PlayerPregTest, MonthsRevealGrowthThatLaterMonthsNeverHide) {
    // After each month pickup: the month and the balls shown (ball = 1 ... ball6 = 6).
    const struct {
        // The month starts at 1 and each pickup adds one, so month m is reached after m - 1
        // pickups.
        int month;
        int shown;
    } steps[] = {{2, 1}, {3, 1}, {4, 2}, {5, 3}, {6, 4}, {7, 5}, {8, 5}, {9, 6}, {10, 6}, {13, 6}};
    int pickup = 1;
    for (const auto& s : steps) {
        // Touches as many pickups as the step needs: one for most steps, three for the jump from
        // 10 to 13. The pickup number carries on between steps, so each object is touched once.
        while (preg_->month < s.month)
            touch("Month" + std::to_string(pickup++));
        ASSERT_EQ(preg_->month, s.month);
        // Checks all six balls at each step, so a ball that a later month wrongly hid would be
        // caught as well as one shown too early.
        for (int i = 1; i <= 6; ++i)
            EXPECT_EQ(grown(i), i <= s.shown) << "month " << s.month << " ball " << i;
    }
    fx_.frames(1);
    EXPECT_EQ(obj("Canvas/Run/Month").get<pa::UiText>()->text, "Month 13");
}

TEST_F(PlayerPregTest, FinishSwitchesCamerasScoresTheHealthAndKeepsTimeRunning) {
    preg_->begin();
    // No frame runs between this touch and the checks down to the animation, so the finish must do
    // all its work in the contact itself.
    touch("Finish");
    EXPECT_TRUE(preg_->done);
    EXPECT_FALSE(obj("Cam1").activeSelf());
    EXPECT_TRUE(obj("Cam2").activeSelf());
    EXPECT_FALSE(obj("Canvas/Run").activeSelf());
    EXPECT_TRUE(obj("Canvas/Win").activeSelf());
    // The finish saves the next level, 3 + 1 = 4.
    EXPECT_EQ(fx_.engine().save().getInt("level", 0), 4);
    const auto& last = fx_.engine().analytics().events().back();
    EXPECT_TRUE(last.completed);
    // Nothing was picked up, so the score is the starting health.
    EXPECT_EQ(last.score, 45.0f);
    EXPECT_EQ(fx_.engine().timeScale(), 1.0f);
    EXPECT_EQ(anim(), "walk");
    // Done: she stands; the stick no longer moves her.
    const pa::Vec3 at = player_->position();
    obj("Canvas/Stick").get<pa::Joystick>()->setAxes({0.0f, 1.0f});
    fx_.seconds(1.0f);
    // Compared exactly, since a finished run must not move her at all, even with the stick held
    // fully forward for a second.
    EXPECT_EQ(player_->position(), at);
}

TEST(PregnancyNext, LoadsTheSceneForTheLevelTheSceneStartedWith) {
    const struct {
        int level;
        // A set because from level 3 on either scene is accepted; levels 1 and 2 each have a
        // single right answer.
        std::set<std::string> scenes;
    } cases[] = {{1, {"preg2"}},         {2, {"preg"}}, {3, {"preg", "preg2"}},
                 {9, {"preg", "preg2"}}, {0, {""}},     {-1, {""}}};
    // One engine serves all the cases, so each starts from what the one before left behind.
    pa::test::EngineFixture fx(pregnancy::registerPregnancyScripts);
    for (const auto& c : cases) {
        // Adds the level to any failure reported inside this pass of the loop.
        SCOPED_TRACE("level " + std::to_string(c.level));
        const std::string loaded = pa::test::sceneAfterNext<playerPreg>(fx, "preg", c.level);
        EXPECT_TRUE(c.scenes.count(loaded)) << loaded;
    }
    // Loads the shipped scene once more by itself, to check that its data gives no load warnings.
    fx.load("preg");
    EXPECT_TRUE(fx.engine().loadWarnings().empty());
}

}  // namespace
