// The pile, obstacle, finish and level-event rules of the ice runner, driven by contacts
// handed straight to the runner on a small scene (the .play scenarios run them through
// physics).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ice/IceRules.h"
#include "ice/IceScripts.h"
#include "ice/playerIce.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderComponents.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/UiComponents.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Events.h"
#include "tests/support/RunnerTest.h"
#include "tests/support/Shown.h"

namespace {

// The pickups and obstacles have a name and a tag and no body, which is enough because contacts
// are handed to the script. The repeat makes the twelve slots Obj1 to Obj12 that the script refers
// to. The win effect and the win panel start hidden so that the finish can be seen to show them,
// and the template's name, Hit, is what the bursts are searched by.
const char* kScene = R"({
  "scene": "icetest",
  "assets": {"materials": {"plain": {}, "brown": {}, "white": {}, "green": {}, "red": {}}},
  "templates": {"hit": {"name": "Hit"}},
  "objects": [
    {"name": "Brown", "tag": "ice brown"}, {"name": "White", "tag": "ice white"},
    {"name": "Red", "tag": "ice red"}, {"name": "Green", "tag": "ice green"},
    {"name": "Obstacle", "tag": "obstacle"}, {"name": "Finish", "tag": "finish"},
    {"name": "WinEffect", "active": false},
    {"name": "Player", "tag": "Player", "position": [0.5, 0.25, 3],
     "scripts": {"playerIce": {"objBegin": "Player/ObjBegin",
       "obj1": "Player/Obj1", "obj2": "Player/Obj2", "obj3": "Player/Obj3",
       "obj4": "Player/Obj4", "obj5": "Player/Obj5", "obj6": "Player/Obj6",
       "obj7": "Player/Obj7", "obj8": "Player/Obj8", "obj9": "Player/Obj9",
       "obj10": "Player/Obj10", "obj11": "Player/Obj11", "obj12": "Player/Obj12",
       "brown": "brown", "white": "white", "green": "green", "red": "red",
       "obstaclePar": "template:hit", "winPar": "WinEffect", "beginButton": "Canvas/Begin",
       "winButton": "Canvas/Win", "finishText": "Canvas/Win/FinishText",
       "levelText": "Canvas/LevelText"}},
     "children": [
       {"name": "ObjBegin", "active": false, "mesh": {"shape": "sphere", "material": "plain"}},
       {"name": "Obj{i}", "active": false, "mesh": {"shape": "sphere", "material": "plain"},
        "repeat": {"count": 12}}
     ]},
    {"name": "Canvas", "canvas": {}, "children": [
      {"name": "LevelText", "text": {}},
      {"name": "Begin", "button": {"target": "Player", "method": "begin"}},
      {"name": "Win", "active": false, "children": [{"name": "FinishText", "text": {}}]}
    ]}
  ]
})";

// The base class gives the tests the engine, the script pointer, lookup by path and `touch`, which
// hands the runner a contact with a named object. This class adds ways to build a pile and to read
// it back.
class IcePlayerTest : public pa::test::RunnerTest<playerIce> {
protected:
    // The `reload` declared below hides the one in the base that takes a level, so the tests here
    // start at level 3 throughout.
    IcePlayerTest() : RunnerTest(ice::registerIceScripts, "icetest", kScene) { reload(); }

    // A fresh scene at level 3, past its first frame.
    void reload() { RunnerTest::reload(3); }

    // `n` scoops, cycling brown, white, red, green.
    void take(int n) {
        // From the fifth scoop on the same four objects are touched again, so four pickups are
        // enough for a pile of any size.
        static const char* const kOrder[] = {"Brown", "White", "Red", "Green"};
        for (int k = 0; k < n; ++k)
            touch(kOrder[k % 4]);
    }
    // "B" for objBegin, then the numbered slots: which are shown.
    std::string shown() {
        // One mark for the single scoop, then one for each slot, x for shown and a dot for hidden.
        // Two scoops read as "-xx..........".
        return (obj("Player/ObjBegin").activeSelf() ? "B" : "-") +
               pa::test::shownMarks(fx_.scene(), "Player/Obj", ice::kPileSlots);
    }
    // The scene's materials are named after the colours, so the name of the material tells which
    // scoop a slot shows.
    std::string colour(const std::string& name) {
        return obj(name).get<pa::MeshRenderer>()->material()->name;
    }
};

// One scoop shows on its own object. From the second on that object is hidden and the numbered
// slots take over. Past twelve the count goes on while the picture stays full.
TEST_F(IcePlayerTest, PileShowsEachScoopInItsColourUpToTwelve) {
    const struct {
        int scoops;
        const char* shown;
    } cases[] = {{0, "-............"}, {1, "B............"},  {2, "-xx.........."},
                 {3, "-xxx........."}, {12, "-xxxxxxxxxxxx"}, {13, "-xxxxxxxxxxxx"},
                 {15, "-xxxxxxxxxxxx"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("scoops " + std::to_string(c.scoops));
        reload();
        take(c.scoops);
        EXPECT_EQ(script_->objCount, c.scoops);
        EXPECT_EQ(shown(), c.shown);
        // With no scoops taken the pickup is still there, so the check has meaning only from one
        // scoop up.
        EXPECT_FALSE(obj("Brown").activeSelf() && c.scoops > 0);
    }
    // The single scoop's colour moves down to obj1; each later slot has its own scoop's.
    reload();
    touch("Red");
    EXPECT_EQ(colour("Player/ObjBegin"), "red");
    touch("Green");
    touch("Brown");
    touch("White");
    EXPECT_EQ(colour("Player/Obj1"), "red");
    EXPECT_EQ(colour("Player/Obj2"), "green");
    EXPECT_EQ(colour("Player/Obj3"), "brown");
    EXPECT_EQ(colour("Player/Obj4"), "white");
}

// From two scoops the obstacle brings the single object back, and from twelve it hides the last
// slot. From thirteen it leaves twelve, which still fill the slots, so only the count changes.
TEST_F(IcePlayerTest, ObstacleTakesTheTopScoopOnlyWithinThePile) {
    const struct {
        int scoops;
        int after;
        const char* shown;
    } cases[] = {{0, 0, "-............"},  {1, 0, "-............"},   {2, 1, "B............"},
                 {3, 2, "-xx.........."},  {12, 11, "-xxxxxxxxxxx."}, {13, 12, "-xxxxxxxxxxxx"},
                 {14, 13, "-xxxxxxxxxxxx"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("scoops " + std::to_string(c.scoops));
        reload();
        take(c.scoops);
        touch("Obstacle");
        EXPECT_FALSE(obj("Obstacle").activeSelf());
        EXPECT_EQ(shown(), c.shown);
        // The burst comes every time, ahead of the runner and a little up.
        auto hits = fx_.scene().findAllNamed("Hit");
        // Each row starts in a fresh scene, so one hit must leave exactly one burst; the stop also
        // guards the indexing below.
        ASSERT_EQ(hits.size(), 1u);
        // For a runner at the scene's start, y is 0.25 + 0.5 = 0.75 and z is 3 + 0.5 = 3.5.
        const pa::Vec3 at = obj("Player").position() + pa::Vec3(0.0f, 0.5f, 0.5f);
        EXPECT_FLOAT_EQ(hits[0]->position().y, at.y);
        EXPECT_FLOAT_EQ(hits[0]->position().z, at.z);
        // An empty pile dips to -1 for the rest of the frame.
        EXPECT_EQ(script_->objCount, c.scoops - 1);
        // The next frame lifts -1 back to 0 and leaves the other counts alone, which is why the
        // count is read both before and after it.
        fx_.frames(1);
        EXPECT_EQ(script_->objCount, c.after);
    }
    // Back at two the single scoop returns in the first scoop's colour.
    reload();
    // Green lies below and red on top. The obstacle takes red, so the single object has to come
    // back green and not in the colour last picked up.
    touch("Green");
    touch("Red");
    touch("Obstacle");
    EXPECT_EQ(shown(), "B............");
    EXPECT_EQ(colour("Player/ObjBegin"), "green");
}

TEST_F(IcePlayerTest, FinishPraisesSavesTheLevelAndFreezes) {
    // Two and three scoops lie on either side of a change of praise, and nine reaches the highest
    // one used here.
    const struct {
        int scoops;
        const char* praise;
    } cases[] = {{2, "Not bad!"}, {3, "Good!"}, {9, "Very nice!!!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("scoops " + std::to_string(c.scoops));
        reload();
        take(c.scoops);
        touch("Finish");
        EXPECT_EQ(obj("Canvas/Win/FinishText").get<pa::UiText>()->text, c.praise);
        EXPECT_TRUE(obj("WinEffect").activeSelf());
        EXPECT_TRUE(obj("Canvas/Win").activeSelf());
        EXPECT_EQ(fx_.engine().timeScale(), 0.0f);
        // The level played was 3, so the finish stores 4. Each reload puts 3 back for the next
        // row.
        EXPECT_EQ(fx_.engine().save().getInt("level", 0), 4);
        // The event reports a completed level with the number of scoops as its score.
        pa::test::expectLastFinished(fx_.engine(), true, static_cast<float>(c.scoops));
    }
}

TEST_F(IcePlayerTest, LevelStartedGoesOutOnceOnTheFirstFrame) {
    // Loaded and started, but no frame yet: nothing sent.
    fx_.loadSceneText("icetest", kScene);
    // The constructor's reload has already sent this event once, so the test counts from here and
    // not from zero. For the same reason the scene is loaded directly: a reload would run the
    // first frame as well.
    const std::size_t before = pa::test::eventsOfKind(fx_.engine(), "levelStarted");
    fx_.frames(1);
    ASSERT_EQ(pa::test::eventsOfKind(fx_.engine(), "levelStarted"), before + 1);
    const auto& first = fx_.engine().analytics().events().back();
    EXPECT_EQ(first.text, std::optional<std::string>("3"));
    // The scene was replaced without going through `reload`, so the old pointer belongs to a
    // script of the former scene and must be fetched anew before `begin` is called on it.
    script_ = fx_.scene().find("Player")->script<playerIce>();
    EXPECT_EQ(obj("Canvas/LevelText").get<pa::UiText>()->text, "Level 3");
    // Waiting, running and frozen at the finish: no more.
    fx_.frames(30);
    script_->begin();
    fx_.frames(30);
    touch("Finish");
    // Frames still run after the finish has set the time scale to zero, so a repeated event would
    // show up here too.
    fx_.frames(30);
    EXPECT_EQ(pa::test::eventsOfKind(fx_.engine(), "levelStarted"), before + 1);
}

}  // namespace
