// The cutter and its parts on a small scene named after the first fabric: the steering by
// keys and direction flags, the delayed count of cut parts, the loss, the win and what
// happens when both come in one frame. Contacts are handed straight to the scripts (the
// .play scenarios run them through physics).
#include <gtest/gtest.h>

#include <string>

#include "fabric/FabricScripts.h"
#include "fabric/fabricFall.h"
#include "fabric/fabricPlayer.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/GameObject.h"
#include "platform/input/Keys.h"
#include "platform/save/SaveStore.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Events.h"
#include "tests/support/RunnerTest.h"

namespace {

// The scene bears a real fabric's name because the goal of must-cut parts goes by it. CornerA and
// CornerB have no flags set; they are there to fix the extent that bounds the cutter, x from -5 to
// 5 and z from -5 to 6.
const char* kScene = R"({
  "scene": "fabric0",
  "objects": [
    {"name": "Player", "tag": "Player",
     "scripts": {"fabricPlayer": {"goodText": "Canvas/Def/GoodLabel",
       "mustText": "Canvas/Def/MustLabel", "levelText": "Canvas/Def/LevelLabel", "defCanvas": "Canvas/Def", "failCanvas": "Canvas/Fail",
       "winCanvas": "Canvas/Win", "winParticle": "WinEffect", "wrongCutEffect": "Player/Flash"}},
     "children": [{"name": "Flash", "active": false}]},
    {"name": "Good", "tag": "fabric part", "position": [0, 0, 5], "scripts": {"fabricFall": {"good": true}}},
    {"name": "Must", "tag": "fabric part", "position": [1, 0, 5], "scripts": {"fabricFall": {"mustCut": true}}},
    {"name": "Both", "tag": "fabric part", "position": [2, 0, 5],
     "scripts": {"fabricFall": {"good": true, "mustCut": true}}},
    {"name": "Neither", "tag": "fabric part", "position": [3, 0, 5], "scripts": {"fabricFall": {}}},
    {"name": "CornerA", "tag": "fabric part", "position": [-5, 0, -5], "scripts": {"fabricFall": {}}},
    {"name": "CornerB", "tag": "fabric part", "position": [5, 0, 6], "scripts": {"fabricFall": {}}},
    {"name": "WinEffect", "active": false},
    {"name": "Canvas", "canvas": {}, "children": [
      {"name": "Def", "children": [{"name": "GoodLabel", "text": {}},
                                   {"name": "MustLabel", "text": {}},
                                   {"name": "LevelLabel", "text": {}}]},
      {"name": "Fail", "active": false}, {"name": "Win", "active": false}
    ]}
  ]
})";

class FabricPlayerTest : public pa::test::RunnerTest<fabricPlayer> {
protected:
    FabricPlayerTest() : RunnerTest(fabric::registerFabricScripts, "fabric0", kScene) { reload(5); }

    void cut(const std::string& part) { touch(part); }
    bool shown(const std::string& name) { return obj(name).activeSelf(); }

    // A reference to the base's pointer, not a copy: members are initialised before the
    // constructor body calls reload, so a copy would hold the value from before the scene was
    // loaded. It also follows later reloads.
    fabricPlayer*& cutter_ = script_;
};

// Keys and flags feed the same axes: W with the down flag cancels, A with the up flag gives (-1,
// 1). Each axis moves at one unit a second on its own, so a diagonal covers (1, 1) and is not
// shortened.
TEST_F(FabricPlayerTest, OppositeDirectionsCancelAndOthersAddUp) {
    const struct {
        const char* keys;
        bool up, down, right, left;
        float dx, dz;  // after 1 s
    } cases[] = {{"w", false, false, false, false, 0, 1},   {"", false, true, false, false, 0, -1},
                 {"ws", false, false, false, false, 0, 0},  {"w", false, true, false, false, 0, 0},
                 {"ad", false, false, false, false, 0, 0},  {"", false, false, true, true, 0, 0},
                 {"wd", false, false, false, false, 1, 1},  {"a", true, false, false, false, -1, 1},
                 {"wasd", false, false, false, false, 0, 0}};
    pa::Keys& keys = fx_.engine().keyState();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("keys \"") + c.keys + "\"");
        obj("Player").setPosition({0, 0, 0});
        for (const char* k = c.keys; *k; ++k)
            keys.press(std::string(1, *k));
        cutter_->goUp = c.up;
        cutter_->goDown = c.down;
        cutter_->goRight = c.right;
        cutter_->goLeft = c.left;
        fx_.seconds(1.0f);
        // The 0.03 allows for just under two frames of travel, 1/60 of a unit each.
        EXPECT_NEAR(obj("Player").position().x, c.dx, 0.03f);
        EXPECT_NEAR(obj("Player").position().z, c.dz, 0.03f);
        // Keys and flags are separate states, so both are cleared or they would leak into the next
        // case.
        keys.releaseAll();
        cutter_->callCancel();
    }
}

// The limits lie 0.3 past the outermost parts: 5 and 6 give 5.3 and 6.3, and -5 gives -5.3.
TEST_F(FabricPlayerTest, TheCutterStopsAPitchBeyondTheOutermostParts) {
    pa::Keys& keys = fx_.engine().keyState();
    const struct {
        const char* keys;
        float x, z;
    } cases[] = {{"wd", 5.3f, 6.3f}, {"as", -5.3f, -5.3f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        for (const char* k = c.keys; *k; ++k)
            keys.press(std::string(1, *k));
        // The second case starts where the first stopped; from z 6.3 to -5.3 is 11.6 units at one
        // a second, which 14 s covers with time to spare.
        fx_.seconds(14.0f);
        EXPECT_NEAR(obj("Player").position().x, c.x, 1e-4f);
        EXPECT_NEAR(obj("Player").position().z, c.z, 1e-4f);
        keys.releaseAll();
    }
}

// A later direction does not release an earlier one, and a single cancel clears all four flags,
// whichever button was let go.
TEST_F(FabricPlayerTest, DirectionButtonsHoldUntilAnyIsReleased) {
    cutter_->callUp();
    cutter_->callLeft();
    EXPECT_TRUE(cutter_->goUp && cutter_->goLeft);
    cutter_->callRight();
    cutter_->callDown();
    cutter_->callCancel();
    EXPECT_FALSE(cutter_->goUp || cutter_->goDown || cutter_->goRight || cutter_->goLeft);
}

// Each part keeps its own second, so four cuts at once all count, with no lock between them. Both
// raises the two counts and Neither raises none: Good and Both make 2, Must and Both make 2.
TEST_F(FabricPlayerTest, ACutPartDropsAndCountsOneSecondLaterByItsFlags) {
    for (const char* part : {"Good", "Must", "Both", "Neither"})
        cut(part);
    // 58 frames are 0.97 s, just short of the second; the three that follow take it to 1.02 s.
    fx_.frames(58);
    EXPECT_EQ(cutter_->goodCount, 0);
    EXPECT_EQ(cutter_->mustCount, 0);
    EXPECT_TRUE(shown("Must"));
    // Dropping along its own down axis at 2 units a second.
    EXPECT_NEAR(obj("Must").position().y, -2.0f * 58 / 60, 0.05f);
    fx_.frames(3);
    EXPECT_EQ(cutter_->goodCount, 2);
    EXPECT_EQ(cutter_->mustCount, 2);
    for (const char* part : {"Good", "Must", "Both", "Neither"})
        EXPECT_FALSE(shown(part)) << part;
    // The extra frame lets the labels pick up the new counts, whichever script ran first in the
    // last one.
    fx_.frames(1);
    EXPECT_EQ(cutter_->goodText->text, "Good 2");
    EXPECT_EQ(cutter_->mustText->text, "Must 2");
    EXPECT_EQ(cutter_->levelText->text, "Level 5");
}

// The cutter flashes at the touch of a good part, a second before it counts, and at no other.
TEST_F(FabricPlayerTest, AWrongCutFlashesAtTheCutterAtOnce) {
    pa::GameObject& flash = obj("Player/Flash");
    int bursts = 0;
    auto cutAndCount = [&](const char* part) {
        // Hidden before each cut, so a flash left from the part before cannot be counted again. No
        // frame is run in this test, so what is seen comes from the touch itself.
        flash.hide();
        cut(part);
        bursts += flash.activeSelf() ? 1 : 0;
    };
    for (const char* part : {"Must", "Neither"})
        cutAndCount(part);
    EXPECT_EQ(bursts, 0);
    for (const char* part : {"Good", "Both"})
        cutAndCount(part);
    EXPECT_EQ(bursts, 2);
    EXPECT_EQ(cutter_->goodCount, 0);
}

TEST_F(FabricPlayerTest, NineWrongCutsPlayOnTheTenthLosesAndHoldsPendingParts) {
    cutter_->goodCount = 8;
    cut("Good");
    fx_.seconds(1.1f);
    EXPECT_EQ(cutter_->goodCount, 9);
    EXPECT_FALSE(shown("Canvas/Fail"));
    EXPECT_EQ(fx_.engine().timeScale(), 1.0f);

    cut("Must");
    // Setting the count stands in for a tenth wrong cut; the loss is then found on the next frame,
    // from the count alone.
    cutter_->goodCount = 10;
    fx_.frames(1);
    EXPECT_TRUE(shown("Canvas/Fail"));
    EXPECT_FALSE(shown("Canvas/Def"));
    EXPECT_EQ(fx_.engine().timeScale(), 0.0f);
    // Frozen: the must-cut part touched before the loss waits and is never counted.
    fx_.seconds(3.0f);
    EXPECT_TRUE(shown("Must"));
    EXPECT_EQ(cutter_->mustCount, 0);
    EXPECT_EQ(fx_.engine().save().getInt("level", 0), 5);
    EXPECT_EQ(pa::test::eventsOfKind(fx_.engine(), "levelFinished"), 0u);
    // Time again (a console or a restart): it counts then.
    fx_.engine().setTimeScale(1.0f);
    // Ten wrong cuts would still meet the loss, so the count is cleared before time runs on.
    cutter_->goodCount = 0;
    fx_.seconds(1.1f);
    EXPECT_EQ(cutter_->mustCount, 1);
}

TEST_F(FabricPlayerTest, TheGoalWinsOnceAndNotOnLaterFrames) {
    // One short of the goal. Were 81 enough, the win would freeze time before the cut part's
    // second was up and the score would not reach 82.
    cutter_->mustCount = 81;
    cut("Must");
    fx_.seconds(1.1f);
    EXPECT_TRUE(cutter_->done);
    EXPECT_TRUE(shown("Canvas/Win"));
    EXPECT_TRUE(shown("WinEffect"));
    EXPECT_FALSE(shown("Canvas/Def"));
    EXPECT_EQ(fx_.engine().timeScale(), 0.0f);
    EXPECT_EQ(fx_.engine().save().getInt("level", 0), 6);
    const auto& last = fx_.engine().analytics().events().back();
    EXPECT_TRUE(last.completed);
    EXPECT_EQ(last.score, 82.0f);
    // Later frames, even with more parts counted, record nothing again.
    obj("Canvas/Win").hide();
    fx_.engine().save().setInt("level", 40);
    cutter_->mustCount = 90;
    fx_.frames(5);
    EXPECT_FALSE(shown("Canvas/Win"));
    EXPECT_EQ(fx_.engine().save().getInt("level", 0), 40);
    EXPECT_EQ(pa::test::eventsOfKind(fx_.engine(), "levelFinished"), 1u);
}

// The one part carries both flags, so its count brings 9 to 10 and 81 to 82 together. The goal
// takes precedence: the level moves from 5 to 6 and the fail panel stays hidden.
TEST_F(FabricPlayerTest, LossAndGoalInOneFrameRecordTheWinAndShowOnlyTheWinPanel) {
    cutter_->goodCount = 9;
    cutter_->mustCount = 81;
    cut("Both");
    fx_.seconds(1.1f);
    EXPECT_EQ(cutter_->goodCount, 10);
    EXPECT_EQ(cutter_->mustCount, 82);
    EXPECT_TRUE(cutter_->done);
    EXPECT_FALSE(shown("Canvas/Fail"));
    EXPECT_TRUE(shown("Canvas/Win"));
    EXPECT_TRUE(shown("WinEffect"));
    EXPECT_FALSE(shown("Canvas/Def"));
    EXPECT_EQ(fx_.engine().timeScale(), 0.0f);
    EXPECT_EQ(fx_.engine().save().getInt("level", 0), 6);
    const auto& last = fx_.engine().analytics().events().back();
    EXPECT_EQ(last.kind, "levelFinished");
    EXPECT_TRUE(last.completed);
    EXPECT_EQ(last.score, 82.0f);
    // Ten wrong cuts stay met on later frames: the fail panel stays away, nothing repeats.
    fx_.frames(3);
    EXPECT_FALSE(shown("Canvas/Fail"));
    EXPECT_TRUE(shown("Canvas/Win"));
    EXPECT_EQ(pa::test::eventsOfKind(fx_.engine(), "levelFinished"), 1u);
}

}  // namespace
