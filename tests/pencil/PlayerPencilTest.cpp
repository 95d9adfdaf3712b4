// The pencil's rules on a small scene: the carrier's drive, the size steps, the end by
// size before and after the finish, the tile's delayed hiding, and `next`. Contacts are
// handed straight to the script.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "pencil/PencilScripts.h"
#include "pencil/playerPencil.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderComponents.h"
#include "platform/save/SaveStore.h"
#include "shell/ShellScripts.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RunnerTest.h"

namespace {

// The game's scripts and the shell's its scenes use (the follow camera).
void registerScripts(pa::ScriptRegistry& r) {
    shell::registerShellScripts(r);
    pencil::registerPencilScripts(r);
}

// The player has no offset from its carrier, so their positions can be compared directly. Tile,
// pens, block and finish need no bodies, because contacts are handed to the script. Win, Fail and
// the win effect start hidden, so each test can see which of them an ending brings up.
const char* kScene = R"({
  "scene": "penciltest",
  "assets": {"materials": {"paper": {"color": [1, 1, 1]}, "black": {"color": [0, 0, 0]}}},
  "objects": [
    {"name": "Tile", "tag": "paper", "position": [5, 0, 5], "mesh": {"shape": "box", "material": "paper"},
     "scripts": {"paperObj": {}}},
    {"name": "Pen", "tag": "pen"}, {"name": "PenBad", "tag": "penBad"},
    {"name": "Block", "tag": "obstacle"}, {"name": "Finish", "tag": "finish"},
    {"name": "Carrier", "scripts": {"pencilParent": {"player": "Player"}}, "children": [
      {"name": "Player", "tag": "Player",
       "scripts": {"playerPencil": {"beginButton": "Canvas/Begin", "failButton": "Canvas/Fail",
         "winButton": "Canvas/Win", "winPar": "Carrier/WinEffect", "part1": "Player/Shaft",
         "part2": "Player/Point", "levelText": "Canvas/LevelText", "matBlack": "black",
         "joystick": "Canvas/Stick"}},
       "children": [{"name": "Shaft"}, {"name": "Point"}]},
      {"name": "WinEffect", "active": false}
    ]},
    {"name": "Canvas", "canvas": {}, "children": [
      {"name": "Stick", "joystick": {"radius": 150}},
      {"name": "LevelText", "text": {}},
      {"name": "Begin", "button": {"target": "Player", "method": "begin"}},
      {"name": "Win", "active": false}, {"name": "Fail", "active": false}
    ]}
  ]
})";

// Builds on the shared runner fixture and adds a start at a chosen size, with short ways to the
// events, the clock and the stored level.
class PlayerPencilTest : public pa::test::RunnerTest<playerPencil> {
protected:
    PlayerPencilTest() : RunnerTest(registerScripts, "penciltest", kScene) { reload(3); }

    // A fresh scene with the pencil at `size` (and past the finish when `finished`).
    void reloadAt(int size, bool finished) {
        reload(3);
        pencil_->size = size;
        // Setting the size alone changes nothing on screen; `resize` brings the scale in line with
        // it. The finish is touched afterwards, so the starting size is settled before the finish
        // counts.
        pencil_->resize();
        if (finished) touch("Finish");
    }

    // Needs at least one event; each reload provides it, since the level's start is reported by
    // then.
    const pa::AnalyticsEvent& lastEvent() { return fx_.engine().analytics().events().back(); }
    std::size_t eventCount() { return fx_.engine().analytics().events().size(); }
    float timeScale() { return fx_.engine().timeScale(); }
    int savedLevel() { return fx_.engine().saveStore().getInt("level", -1); }

    // A reference to the base's pointer, not a copy. When a reload replaces the script this
    // follows, where a copied pointer would still point into the old scene.
    playerPencil*& pencil_ = script_;
};

TEST_F(PlayerPencilTest, StartsAtSizeTenAndTheCarrierDrivesOnlyAfterBegin) {
    EXPECT_EQ(pencil_->size, 10);
    EXPECT_NEAR(player_->localScale().x, 0.11f, 1e-6f);
    // The height is 0.12 plus 0.01 for each unit of size, so size 10 gives 0.22, and the width is
    // half of that.
    EXPECT_NEAR(player_->localScale().y, 0.22f, 1e-6f);
    EXPECT_EQ(pencil_->level, 3);
    EXPECT_EQ(lastEvent().kind, "levelStarted");
    EXPECT_EQ(lastEvent().text, "3");
    EXPECT_EQ(obj("Canvas/LevelText").get<pa::UiText>()->text, "Level 3");
    // A full second without `begin`: the carrier must not have moved at all.
    fx_.seconds(1.0f);
    EXPECT_FLOAT_EQ(obj("Carrier").position().z, 0.0f);
    pencil_->begin();
    EXPECT_FALSE(obj("Canvas/Begin").activeSelf());
    fx_.seconds(1.0f);
    // 5 units a second, carrying the pencil along.
    EXPECT_NEAR(obj("Carrier").position().z, 5.0f, 0.11f);
    EXPECT_FLOAT_EQ(player_->position().z, obj("Carrier").position().z);
}

TEST_F(PlayerPencilTest, OutOfRangeBeforeTheFinishFailsWithTheSizeAsScore) {
    // A tile takes 1, a bad pen or a block takes 9, and a pen adds 5. So 9 - 9 is 0, 5 - 9 is -4
    // and 26 + 5 is 31. Zero is already a fail, and a score below zero is reported as it is.
    const struct {
        int from;
        const char* touched;
        int score;
        float width;
    } cases[] = {
        {1, "Tile", 0, 0.13f},
        {9, "PenBad", 0, 0.21f},
        {5, "Block", -4, 0.17f},
        // Too long is a fail too, not a bigger pencil.
        {26, "Pen", 31, 0.38f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.touched) + " at size " + std::to_string(c.from));
        reloadAt(c.from, false);
        // Counted after the reload, which sends an event of its own, so the difference is what the
        // contact caused.
        const std::size_t events = eventCount();
        touch(c.touched);
        EXPECT_EQ(pencil_->size, c.score);
        EXPECT_EQ(timeScale(), 0.0f);
        EXPECT_TRUE(obj("Canvas/Fail").activeSelf());
        EXPECT_FALSE(obj("Canvas/Win").activeSelf());
        EXPECT_FALSE(obj("Player/Shaft").activeSelf());
        EXPECT_FALSE(obj("Player/Point").activeSelf());
        // The scale stays as it was, and the level is not done.
        EXPECT_NEAR(player_->localScale().y, c.width, 1e-6f);
        EXPECT_FALSE(pencil_->done);
        // The level played stays stored, so a failed level is played again.
        EXPECT_EQ(savedLevel(), 3);
        ASSERT_EQ(eventCount(), events + 1);
        EXPECT_EQ(lastEvent().kind, "levelFinished");
        EXPECT_FALSE(lastEvent().completed);
        EXPECT_FLOAT_EQ(lastEvent().score, static_cast<float>(c.score));
    }
}

TEST_F(PlayerPencilTest, UsedUpPastTheFinishWinsOnceWithTheClockRunning) {
    // The steps are the same as before the finish: 5 - 9 is -4 and 2 - 9 is -7. Only the outcome
    // differs, a win instead of a fail.
    const struct {
        int from;
        const char* touched;
        int score;
    } cases[] = {{1, "Tile", 0}, {5, "PenBad", -4}, {2, "Block", -7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.touched) + " at size " + std::to_string(c.from));
        reloadAt(c.from, true);
        // Sets the carrier going. Without this it would stand anyway, and the check at the end of
        // the row would prove nothing.
        pencil_->begin();
        const std::size_t events = eventCount();
        touch(c.touched);
        EXPECT_TRUE(pencil_->done);
        EXPECT_TRUE(obj("Canvas/Win").activeSelf());
        EXPECT_TRUE(obj("Carrier/WinEffect").activeSelf());
        EXPECT_FALSE(obj("Canvas/Fail").activeSelf());
        EXPECT_TRUE(obj("Player/Shaft").activeSelf());
        // Unlike a fail, a win leaves the clock running, so the carrier has to be stopped by the
        // script and not by frozen time.
        EXPECT_EQ(timeScale(), 1.0f);
        EXPECT_EQ(savedLevel(), 4);
        ASSERT_EQ(eventCount(), events + 1);
        EXPECT_TRUE(lastEvent().completed);
        EXPECT_FLOAT_EQ(lastEvent().score, static_cast<float>(c.score));
        // A second tile in the same step counts, but the level has already ended.
        touch("Tile");
        // The size goes on falling, for example from 0 to -1, but the win is neither reported nor
        // saved a second time.
        EXPECT_EQ(pencil_->size, c.score - 1);
        EXPECT_EQ(eventCount(), events + 1);
        // Done: the carrier stands.
        const pa::Vec3 at = player_->position();
        fx_.seconds(0.5f);
        EXPECT_EQ(player_->position(), at);
    }
}

TEST_F(PlayerPencilTest, PickupsAndObstaclesStepTheSizeAndGo) {
    // All rows start from size 10: a pen makes 15, a bad pen or a block leaves 1, which is still
    // enough to go on, and the finish keeps 10.
    const struct {
        const char* touched;
        int size;
    } cases[] = {{"Pen", 15}, {"PenBad", 1}, {"Block", 1}, {"Finish", 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.touched);
        reload(1);
        touch(c.touched);
        EXPECT_EQ(pencil_->size, c.size);
        // Whatever is picked up or hit disappears, while the finish stays in place.
        EXPECT_EQ(obj(c.touched).activeSelf(), std::string(c.touched) == "Finish");
        EXPECT_EQ(pencil_->finished, std::string(c.touched) == "Finish");
        EXPECT_EQ(timeScale(), 1.0f);
    }
}

TEST_F(PlayerPencilTest, ADrawnTileTurnsBlackAtOnceAndGoesAnEighthOfASecondLater) {
    // The reference stays good for the whole test, because the tile is hidden in the end and not
    // destroyed.
    pa::GameObject& tile = obj("Tile");
    touch("Tile");
    EXPECT_EQ(pencil_->size, 9);
    EXPECT_NEAR(player_->localScale().y, 0.21f, 1e-6f);
    EXPECT_EQ(tile.get<pa::MeshRenderer>()->material()->name, "black");
    EXPECT_TRUE(tile.activeSelf());
    // 7 frames are 0.117 s, 8 are 0.133 s.
    fx_.frames(7);
    EXPECT_TRUE(tile.activeSelf());
    // An eighth of a second is 7.5 frames at 60 a second, so the tile goes in the eighth.
    fx_.frames(1);
    EXPECT_FALSE(tile.activeSelf());
}

TEST_F(PlayerPencilTest, NextPicksTheCourseFromTheLevelPlayed) {
    // Levels 1 and 2 lead to one course each and level 3 to either of the two. Level 0 loads
    // nothing, so the test's own scene stays.
    const struct {
        int level;
        std::set<std::string> scenes;
    } cases[] = {
        {1, {"pencil2"}}, {2, {"pencil"}}, {3, {"pencil", "pencil2"}}, {0, {"penciltest"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        std::set<std::string> seen;
        // Repeated so that a free choice has the chance to show both courses, while the fixed
        // levels have to give the same one each time.
        for (int run = 0; run < 12; ++run) {
            reload(c.level);
            // A win first: `next` goes by the level read at the start, not the one saved.
            touch("Finish");
            // Size 0 past the finish is a win, which stores the next level. Starting from level 1
            // the store then says 2, and a `next` that went by it would load "pencil" instead of
            // "pencil2".
            pencil_->size = 0;
            pencil_->resize();
            pencil_->next();
            // The name is read after a frame, which gives the requested scene time to load.
            fx_.frames(1);
            seen.insert(fx_.engine().sceneName());
        }
        // Comparing whole sets means that each expected course must have come up and no other
        // scene may have.
        EXPECT_EQ(seen, c.scenes);
    }
}

}  // namespace
