// The catcher's rules, with contacts handed straight to it on a small scene (the .play
// scenarios run them through physics on the shipped scene).
#include <gtest/gtest.h>

#include <string>

#include "fishing/FishingScripts.h"
#include "fishing/playerFish.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/GameObject.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiComponents.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Fields.h"
#include "tests/support/RunnerTest.h"

namespace {

// The catcher stands off the origin so that an item placed by the wrong coordinates shows.
const char* kScene = R"({
  "scene": "fishtest",
  "templates": {
    "fish": {"name": "CaughtFish", "scripts": {"fishPuppet": {}}},
    "fish2": {"name": "CaughtFish2", "scripts": {"fishPuppet": {}}},
    "crab": {"name": "CaughtCrab", "scripts": {"fishPuppet": {}}},
    "boot": {"name": "CaughtBoot", "scripts": {"fishPuppet": {}}}
  },
  "objects": [
    {"name": "Fish", "tag": "fish"}, {"name": "Fish2", "tag": "fish2"},
    {"name": "Crab", "tag": "crab"}, {"name": "Boot", "tag": "boot"},
    {"name": "Spawner", "tag": "spawner"}, {"name": "Finish", "tag": "finish"},
    {"name": "Weed", "tag": "weed"},
    {"name": "Player", "tag": "Player", "position": [0.5, -3, 2],
     "scripts": {"playerFish": {"objFish": "template:fish", "objFish2": "template:fish2",
       "objCrab": "template:crab", "objBoot": "template:boot", "beginButton": "Canvas/Begin",
       "finishPar": "Effect", "finishButton": "Canvas/Panel",
       "valueText": "Canvas/Panel/Value", "bestText": "Canvas/Panel/Best",
       "totalText": "Canvas/Panel/Total", "levelText": "Canvas/Level",
       "joystick": "Canvas/Stick"}}},
    {"name": "Effect", "active": false},
    {"name": "Canvas", "canvas": {}, "children": [
      {"name": "Stick", "joystick": {"radius": 150}},
      {"name": "Level", "text": {}},
      {"name": "Begin", "button": {"target": "Player", "method": "begin"}},
      {"name": "Panel", "active": false, "children": [
        {"name": "Value", "text": {}}, {"name": "Best", "text": {}}, {"name": "Total", "text": {}}]}
    ]}
  ]
})";

// Fixture whose tests run against a playerFish that has already started: contacts go in through
// touch, frames are run by hand, and results are read from the script's fields, the UI texts and
// the save store.
class PlayerFishTest : public pa::test::RunnerTest<playerFish> {
protected:
    // Loading here means a test that is happy with the store as it comes can begin straight away;
    // one that needs other values calls store and then reload.
    PlayerFishTest() : RunnerTest(fishing::registerFishingScripts, "fishtest", kScene) { reload(); }

    // A fresh scene, past its first frame, on whatever the store holds.
    void reload() { reloadAsStored(); }
    // Only writes the save. The script takes level, total and best from it at its start, so reload
    // must follow before these values count in a run.
    void store(int level, int total, int best) {
        fx_.engine().save().setInt("level", level);
        fx_.engine().save().setInt("total", total);
        fx_.engine().save().setInt("best", best);
    }

    // The swimmer is shown again so one object can be caught over and over.
    void touch(const std::string& name) {
        obj(name).show();
        // The handler is called directly, so its direct effects can be checked at once, with no
        // physics step in between.
        script_->onContactBegin(obj(name));
    }
    // All contacts land within one frame, and the single frame comes after the last of them. With
    // a count of 0 just that frame runs.
    void catchMany(const std::string& name, int count) {
        for (int k = 0; k < count; ++k)
            touch(name);
        fx_.frames(1);
    }
    int field(const std::string& name) const { return pa::test::fieldOf<int>(*script_, name); }
    std::string text(const std::string& path) { return obj(path).get<pa::UiText>()->text; }
    // The fallback of -99 is a value no test expects, so a key that was never written fails the
    // check instead of passing by chance.
    int saved(const char* key) { return fx_.engine().save().getInt(key, -99); }
};

// The running worth goes 25, 40, 43, 43: the boot adds nothing, yet it still counts as a catch and
// takes its place in the line.
TEST_F(PlayerFishTest, EachCatchAddsItsWorthAndLinesItsItemUpBehindTheCatcher) {
    const struct {
        const char* swimmer;
        const char* item;
        int worth;
    } catches[] = {{"Fish", "CaughtFish", 25},
                   {"Fish2", "CaughtFish2", 15},
                   {"Crab", "CaughtCrab", 3},
                   {"Boot", "CaughtBoot", 0}};
    // Read once, before the catches; the stick is at rest and begin is not called, so every item
    // can be measured from this one point.
    const pa::Vec3 at = player_->position();
    int value = 0;
    for (int n = 0; n < 4; ++n) {
        const auto& c = catches[n];
        SCOPED_TRACE(c.swimmer);
        touch(c.swimmer);
        fx_.frames(1);
        value += c.worth;
        EXPECT_FALSE(obj(c.swimmer).activeSelf());
        EXPECT_EQ(field("value"), value);
        EXPECT_EQ(field("objCount"), n + 1);
        auto items = fx_.scene().findAllNamed(c.item);
        // Has to be an ASSERT, because the lines below index items[0].
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0]->parent(), player_);
        EXPECT_FLOAT_EQ(items[0]->position().x, at.x);
        EXPECT_FLOAT_EQ(items[0]->position().y, at.y);
        // Each catch sits 0.2 further back than the one before, whatever its kind: from z = 2 the
        // four items stand at 1.8, 1.6, 1.4 and 1.2.
        EXPECT_FLOAT_EQ(items[0]->position().z, at.z - 0.2f * static_cast<float>(n + 1));
    }
    // Spawners are hidden; any other tag is left alone and counts nothing.
    touch("Spawner");
    touch("Weed");
    EXPECT_FALSE(obj("Spawner").activeSelf());
    EXPECT_TRUE(obj("Weed").activeSelf());
    EXPECT_EQ(field("objCount"), 4);
    // None of these contacts ends the run; the finish is what sets the time scale to 0.
    EXPECT_EQ(fx_.engine().timeScale(), 1.0f);
}

TEST_F(PlayerFishTest, FromTheFourteenthCatchOnWorthIsAddedWithoutAnItem) {
    catchMany("Fish", 13);
    // Counted once the thirteenth item exists, so an equal count after two more catches proves
    // that no object of any name was added.
    const std::size_t objects = fx_.scene().objects().size();
    EXPECT_EQ(fx_.scene().findAllNamed("CaughtFish").size(), 13u);
    catchMany("Fish", 2);
    EXPECT_EQ(fx_.scene().objects().size(), objects);
    EXPECT_EQ(field("objCount"), 15);
    // All 15 catches pay, 375 in total, though only 13 have an item to show for it.
    EXPECT_EQ(field("value"), 15 * 25);
}

// Total always grows by the run's worth, while best changes only when beaten: with 40 and 30
// stored, two fish give a total of 90 and a best of 50.
TEST_F(PlayerFishTest, FinishShowsWorthRecordAndTotalAndKeepsThemInTheStore) {
    const struct {
        const char* name;
        int fish;  // fish caught, 25 each
        int total, best;
        const char* recordText;
        int bestAfter;
    } cases[] = {
        {"nothing caught", 0, 40, 30, "Highest Worth Record: $30", 30},
        {"new record", 2, 40, 30, "Highest Worth Record: $50", 50},
        {"record missed", 1, 0, 30, "Highest Worth Record: $30", 30},
        {"first run ever", 1, 0, 0, "Highest Worth Record: $25", 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case overwrites all three keys before loading, so nothing saved by the finish of
        // the case before leaks in.
        store(4, c.total, c.best);
        reload();
        catchMany("Fish", c.fish);
        // No frame runs after this contact: the panel, the texts and the saved values must all be
        // in place when the handler returns.
        touch("Finish");
        const int value = 25 * c.fish;
        EXPECT_EQ(fx_.engine().timeScale(), 0.0f);
        EXPECT_TRUE(obj("Effect").activeSelf());
        EXPECT_TRUE(obj("Canvas/Panel").activeSelf());
        EXPECT_EQ(text("Canvas/Panel/Value"), "Worth: $" + std::to_string(value));
        EXPECT_EQ(text("Canvas/Panel/Total"),
                  "Total Worth Till Now: $" + std::to_string(c.total + value));
        EXPECT_EQ(text("Canvas/Panel/Best"), c.recordText);
        EXPECT_EQ(field("displayTotal"), c.total + value);
        EXPECT_EQ(saved("total"), c.total + value);
        EXPECT_EQ(saved("best"), c.bestAfter);
        // The finish stores the next level, 4 + 1, whatever was caught.
        EXPECT_EQ(saved("level"), 5);
        // No level-finished event in this game.
        EXPECT_EQ(fx_.engine().analytics().events().back().kind, "levelStarted");
    }
}

// Two fish make exactly 50, a tie, so the record must be beaten and not just matched before it is
// written.
TEST_F(PlayerFishTest, RunEqualToTheRecordDoesNotWriteIt) {
    store(1, 0, 50);
    reload();
    // The record as read at start is 50; a store changed since then shows any write.
    fx_.engine().save().setInt("best", 7);
    catchMany("Fish", 2);
    touch("Finish");
    // The panel shows the record the script holds, not the 7 now in the store.
    EXPECT_EQ(text("Canvas/Panel/Best"), "Highest Worth Record: $50");
    EXPECT_EQ(saved("best"), 7);
}

TEST_F(PlayerFishTest, TotalCarriesIntoTheNextRun) {
    store(2, 10, 0);
    reload();
    catchMany("Crab", 2);
    touch("Finish");
    // 10 stored plus two crabs at 3 each.
    EXPECT_EQ(saved("total"), 16);

    // No call to store here: the second run starts from what the first finish saved, which is the
    // point of the test.
    reload();
    EXPECT_EQ(field("totalValue"), 16);
    // The stored record was 0, so the first run's 6 became the new one.
    EXPECT_EQ(field("best"), 6);
    EXPECT_EQ(field("level"), 3);
    EXPECT_EQ(text("Canvas/Level"), "Trial 3");
    catchMany("Fish2", 1);
    touch("Finish");
    EXPECT_EQ(text("Canvas/Panel/Total"), "Total Worth Till Now: $31");
    // 16 carried over plus 15 for the one Fish2.
    EXPECT_EQ(saved("total"), 31);
}

TEST_F(PlayerFishTest, SteersInTheLaneBeforeBeginAndSinksOnlyAfter) {
    auto* stick = obj("Canvas/Stick").get<pa::Joystick>();
    // Taken before the stick moves; its y also serves as the base for the sinking check, since
    // steering leaves the height alone.
    const pa::Vec3 start = player_->position();
    stick->setAxes({0.6f, 0.5f});
    fx_.seconds(1.0f);
    EXPECT_FLOAT_EQ(player_->position().x, 1.7f);
    EXPECT_NEAR(player_->position().z, start.z + 5.0f, 1e-3f);
    EXPECT_FLOAT_EQ(player_->position().y, start.y);

    // Centring the stick keeps sideways steering out of the second half, so x has to stay at 1.7
    // while the catcher sinks.
    stick->setAxes({0.0f, 0.0f});
    script_->begin();
    EXPECT_TRUE(script_->began);
    EXPECT_FALSE(obj("Canvas/Begin").activeSelf());
    fx_.seconds(1.0f);
    // One second takes the catcher 7 units down, from -3 to -10; the tolerance allows for rounding
    // summed over many frames.
    EXPECT_NEAR(player_->position().y, start.y - 7.0f, 1e-3f);
    EXPECT_FLOAT_EQ(player_->position().x, 1.7f);
}

}  // namespace
