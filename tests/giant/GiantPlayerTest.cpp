// The giant's rules on a small scene: gates, a fight zone's group, health and size steps,
// the loss at size 0, and `next`. Contacts are handed straight to the scripts, except for
// the damage per physics step, which runs through physics.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "giant/GiantScripts.h"
#include "giant/giantOpponent.h"
#include "giant/playerGiant.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/RenderComponents.h"
#include "platform/save/SaveStore.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RunnerTest.h"

namespace {

// Zone5 and Zone6 hold the same six opponents far ahead; Brawler1 and 2 stand aside
// until a test puts them on the giant. The giant stands off the middle of the road.
const char* kScene = R"({
  "scene": "gianttest",
  "assets": {"animations": {"walk": {"pose": "walk"}, "idle": {"pose": "idle"},
                            "punch": {"pose": "punch"}, "dance": {"pose": "dance"}}},
  "templates": {
    "haha": {"name": "Haha", "scripts": {"giantBubble": {}}},
    "no": {"name": "No", "scripts": {"giantBubble": {}}},
    "noOne": {"name": "NoOne", "scripts": {"giantBubble": {}}},
    "green": {"name": "Green"},
    "burst": {"name": "Burst"}
  },
  "objects": [
    {"name": "Ground", "position": [0, -0.5, 20], "scale": [10, 1, 60]},
    {"name": "Good", "tag": "good"}, {"name": "Bad", "tag": "bad"},
    {"name": "Finish", "tag": "finish"},
    {"name": "Opp{i}", "tag": "opponent", "position": [-1.5, 0, 30], "agent": {},
     "scripts": {"giantOpponent": {"destroyPar": "template:burst", "animPunch": "punch"}},
     "repeat": {"count": 6, "offset": [0.6, 0, 0]}},
    {"name": "Zone5", "tag": "case", "scripts": {"giantAttacker": {"opCount": 5,
      "op1": "Opp1", "op2": "Opp2", "op3": "Opp3", "op4": "Opp4", "op5": "Opp5", "op6": "Opp6"}}},
    {"name": "Zone6", "tag": "case", "scripts": {"giantAttacker": {"opCount": 6,
      "op1": "Opp1", "op2": "Opp2", "op3": "Opp3", "op4": "Opp4", "op5": "Opp5", "op6": "Opp6"}}},
    {"name": "Brawler{i}", "tag": "opponent", "position": [30, 0, 0],
     "collider": {"shape": "box", "size": [0.8, 1, 0.8], "center": [0, 0.5, 0], "trigger": true},
     "body": {"type": "kinematic"}, "scripts": {"giantOpponent": {}},
     "repeat": {"count": 2, "offset": [0, 0, 3]}},
    {"name": "WinEffect", "active": false},
    {"name": "Player", "tag": "Player", "position": [1, 0, 2], "animator": {},
     "collider": {"shape": "box", "size": [1.6, 2.6, 1.6], "center": [0, 1.3, 0]},
     "body": {"type": "kinematic"},
     "scripts": {"playerGiant": {"beginButton": "Canvas/Begin", "failButton": "Canvas/Fail",
       "winButton": "Canvas/Win", "winPar": "WinEffect", "bubHaha": "template:haha",
       "bubNo": "template:no", "bubNoOne": "template:noOne", "bodyPart": "Player/Body",
       "bodyPart2": "Player/Head", "greenPar": "template:green", "animWalk": "walk",
       "animIdle": "idle", "animPunch": "punch", "animDance": "dance",
       "levelText": "Canvas/LevelText", "joystick": "Canvas/Stick"}},
     "children": [{"name": "Body"}, {"name": "Head"}]},
    {"name": "Canvas", "canvas": {}, "children": [
      {"name": "Stick", "joystick": {"radius": 150}},
      {"name": "LevelText", "text": {}},
      {"name": "Begin", "button": {"target": "Player", "method": "begin"}},
      {"name": "Win", "active": false}, {"name": "Fail", "active": false}
    ]}
  ],
  "navigation": {"surfaces": ["Ground"]}
})";

// Each test starts from a scene freshly loaded at level 3, and a test that needs another level or
// a clean start calls `reload` again. The accessors look objects up by name on every call, so they
// keep working after a reload.
class GiantPlayerTest : public pa::test::RunnerTest<playerGiant> {
protected:
    GiantPlayerTest() : RunnerTest(giant::registerGiantScripts, "gianttest", kScene) { reload(3); }

    // The named object must carry a `giantOpponent`, since the script pointer is dereferenced
    // unchecked.
    giantOpponent& opponent(const std::string& name) { return *obj(name).script<giantOpponent>(); }
    // Calls the giant's stay handler once, as a single physics step with one opponent would, so a
    // test can count hits exactly.
    void stay(const std::string& name) { giant_->onContactStay(obj(name)); }
    std::size_t named(const std::string& name) { return fx_.scene().findAllNamed(name).size(); }
    // Needs at least one recorded event. The level start already logs one, so this holds from the
    // constructor on.
    const pa::AnalyticsEvent& lastEvent() { return fx_.engine().analytics().events().back(); }
    std::size_t eventCount() { return fx_.engine().analytics().events().size(); }

    // A reference to the base's pointer, not a copy of it, so it shows whatever `script_` points
    // to after a reload. It is bound before the constructor body runs the first `reload`.
    playerGiant*& giant_ = script_;
};

TEST_F(GiantPlayerTest, StartsAtSizeFourStandingWithFullHealth) {
    EXPECT_EQ(giant_->size, 4);
    // Size 4 gives 0.5 + 4 * 0.05 = 0.7.
    EXPECT_FLOAT_EQ(player_->localScale().x, 0.7f);
    EXPECT_FLOAT_EQ(player_->localScale().y, 0.7f);
    EXPECT_FLOAT_EQ(giant_->hp, 100.0f);
    EXPECT_EQ(giant_->level, 3);
    EXPECT_EQ(anim(), "idle");
    EXPECT_EQ(lastEvent().kind, "levelStarted");
    EXPECT_EQ(lastEvent().text, "3");
    giant_->begin();
    EXPECT_TRUE(giant_->began);
    EXPECT_FALSE(obj("Canvas/Begin").activeSelf());
    EXPECT_EQ(anim(), "walk");
}

TEST_F(GiantPlayerTest, GatesFromTheStartStepTheSizeByFive) {
    const struct {
        int from;
        std::vector<std::string> gates;
        int size;
        // Up to size 16 the scale is 0.5 + 0.05 per size, so 4 + 5 = 9 gives 0.95. Size 17 repeats
        // the scale of 16, which puts the later sizes one step behind: 4 + 15 = 19 gives 1.4, not
        // 1.45.
        float scale;
    } cases[] = {
        {4, {"Good"}, 9, 0.95f},
        // Size -1 snaps back to 0.
        {4, {"Bad"}, 0, 0.5f},
        // Below the table the scale stays and the size counts on, until a gate brings it back.
        {4, {"Bad", "Bad"}, -5, 0.5f},
        {4, {"Bad", "Bad", "Good"}, 0, 0.5f},
        {4, {"Good", "Good", "Good"}, 19, 1.4f},
        // Past the table the scale stays at the last one shown.
        {20, {"Good"}, 25, 1.45f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " +" + std::to_string(c.gates.size()) + " gates");
        reload(1);
        giant_->size = c.from;
        // Brings the scale in line with the size just set. Without it the row starting at 20 would
        // still have the scale of size 4, and 25 would have no 1.45 to keep.
        giant_->checkSize();
        for (const std::string& g : c.gates)
            touch(g);
        // The size is corrected after each gate, not at the end: two bad gates go 4, -1, snapped
        // to 0, then -5. Summed in one go they would give -6.
        EXPECT_EQ(giant_->size, c.size);
        EXPECT_FLOAT_EQ(player_->localScale().z, c.scale);
    }
}

TEST_F(GiantPlayerTest, AFightZoneStopsTheGiantAndSendsItsGroupUntilTheFightIsQuiet) {
    const struct {
        const char* zone;
        // How many of the zone's opponents get a destination, counted from op1. Six is not a known
        // group size, so Zone6 sends nobody although all six are bound, yet the giant still stops
        // and the fight still has to time out.
        int sent;
    } cases[] = {{"Zone5", 5}, {"Zone6", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        reload(1);
        giant_->begin();
        touch(c.zone);
        EXPECT_TRUE(giant_->attacking);
        EXPECT_EQ(anim(), "idle");
        const pa::Vec3 at = player_->position();
        // The giant was placed at x = 1, so 0 shows that the zone moved it to the middle of the
        // road.
        EXPECT_FLOAT_EQ(at.x, 0.0f);
        for (int n = 1; n <= 6; ++n) {
            const pa::NavAgent& agent = *obj("Opp" + std::to_string(n)).get<pa::NavAgent>();
            // Checks both sides of the limit: for Zone5, Opp1 to Opp5 must have a destination and
            // Opp6 must not.
            EXPECT_EQ(agent.hasDestination(), n <= c.sent) << "Opp" << n;
            if (n <= c.sent) {
                EXPECT_NEAR(agent.destination().z, at.z, 0.2f);
            }
        }
        // No walk and no steering while the fight lasts, 144 quiet frames.
        fx_.frames(143);
        // Frame 143 must still be fighting and the next one must not, which pins the length of the
        // quiet spell to the exact frame.
        EXPECT_TRUE(giant_->attacking);
        EXPECT_FLOAT_EQ(player_->position().z, at.z);
        fx_.frames(1);
        EXPECT_FALSE(giant_->attacking);
        // The quiet counter is back at zero when the fight ends, so the next zone gets its full
        // wait.
        EXPECT_FLOAT_EQ(giant_->idleTime, 0.0f);
        EXPECT_EQ(anim(), "walk");
        // One of the two bubbles, riding on the giant's shoulder.
        pa::GameObject* bubble = named("Haha") ? fx_.scene().findAllNamed("Haha")[0]
                                               : fx_.scene().findAllNamed("NoOne")[0];
        // Which bubble appears is left open; the sum only demands that there is exactly one.
        EXPECT_EQ(named("Haha") + named("NoOne"), 1u);
        EXPECT_EQ(bubble->parent(), player_);
        EXPECT_FLOAT_EQ(bubble->position().y, at.y + 2.0f);
        fx_.seconds(2.1f);
        EXPECT_FALSE(bubble->activeSelf());
        // Compared with the place where the giant stood during the fight, so this proves that it
        // walks again.
        EXPECT_GT(player_->position().z, at.z);
    }
}

TEST_F(GiantPlayerTest, TwoOpponentsTouchingCostTheGiantTwoHitsEveryPhysicsStep) {
    for (const char* name : {"Brawler1", "Brawler2"})
        obj(name).setPosition(player_->position());
    // The numbers leave room for the whole second: the giant loses 65 health at most and each
    // opponent 50, so nobody runs out and no size step refills the giant halfway.
    fx_.seconds(1.0f);
    // 50 physics steps, two opponents each.
    EXPECT_GE(100.0f - giant_->hp, 50 * 2 * 0.55f - 1e-3f);
    // Each hit costs the giant between 0.55 and 0.65, so 100 hits make 55 to 65. The small margin
    // covers rounding from adding up that many floats.
    EXPECT_LE(100.0f - giant_->hp, 50 * 2 * 0.65f + 1e-3f);
    for (const char* name : {"Brawler1", "Brawler2"}) {
        const float lost = 100.0f - opponent(name).hp;
        // An opponent is hit once per step for 0.8 to 1.0, so it loses 40 to 50. The other
        // opponent's contact must not add to it.
        EXPECT_GE(lost, 50 * 0.8f - 1e-3f) << name;
        EXPECT_LE(lost, 50 * 1.0f + 1e-3f) << name;
    }
    EXPECT_EQ(anim(), "punch");
    // Contact holds the quiet counter at zero, so a fight cannot time out while an opponent is
    // still touching.
    EXPECT_FLOAT_EQ(giant_->idleTime, 0.0f);
}

TEST_F(GiantPlayerTest, AnOpponentOutOfHealthBurstsAndIsGone) {
    // Less than the smallest hit of 0.8, so one contact is enough.
    opponent("Opp1").hp = 0.5f;
    obj("Opp1").setPosition(player_->position());
    giant_->onContactStay(obj("Opp1"));
    fx_.frames(1);
    EXPECT_FALSE(obj("Opp1").activeSelf());
    ASSERT_EQ(named("Burst"), 1u);
    EXPECT_FLOAT_EQ(fx_.scene().findAllNamed("Burst")[0]->position().y,
                    obj("Opp1").position().y + 1.0f);
    fx_.frames(3);
    // The extra frames show that the death is handled once and not again on every frame.
    EXPECT_EQ(named("Burst"), 1u);
}

TEST_F(GiantPlayerTest, HealthRunningOutCostsASizeStepAndAtSizeZeroTheLevel) {
    const struct {
        int size;
        // The size at the moment health runs out decides: 1 still has a step to give, while 0 and
        // anything below lose the level.
        bool lost;
        int sizeNextFrame;
    } cases[] = {{3, false, 2}, {1, false, 0}, {0, true, 0}, {-5, true, -6}};
    for (const auto& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size));
        reload(3);
        giant_->size = c.size;
        // Below the smallest hit of 0.55, so the first contact already empties it and the second
        // arrives with no health left.
        giant_->hp = 0.3f;
        // Loading the level has logged events already, so only the difference counts.
        const std::size_t events = eventCount();
        // Two opponents in the same step: the level ends once.
        stay("Opp1");
        stay("Opp2");
        // Checked before any frame has run: the loss happens inside the contact itself, while the
        // size step waits for the next frame.
        EXPECT_EQ(giant_->done, c.lost);
        EXPECT_EQ(obj("Canvas/Fail").activeSelf(), c.lost);
        EXPECT_EQ(obj("Player/Body").activeSelf(), !c.lost);
        EXPECT_EQ(obj("Player/Head").activeSelf(), !c.lost);
        EXPECT_EQ(named("No"), c.lost ? 1u : 0u);
        EXPECT_EQ(named("Green"), c.lost ? 1u : 0u);
        EXPECT_EQ(fx_.engine().timeScale(), c.lost ? 0.0f : 1.0f);
        ASSERT_EQ(eventCount(), events + (c.lost ? 1u : 0u));
        if (c.lost) {
            EXPECT_EQ(lastEvent().kind, "levelFinished");
            EXPECT_FALSE(lastEvent().completed);
            // The score is the size before the pending step, so the last row reports -5 although
            // the size goes on to -6.
            EXPECT_FLOAT_EQ(lastEvent().score, static_cast<float>(c.size));
        }
        // The next frame takes the step off and refills, lost or not: at size 0 the table
        // puts -1 back to 0, below it the size counts on.
        fx_.frames(1);
        EXPECT_EQ(giant_->size, c.sizeNextFrame);
        EXPECT_FLOAT_EQ(giant_->hp, 100.0f);
        // The loss makes one green effect and the size step another, so a lost level ends up with
        // two and a mere step with one.
        EXPECT_EQ(named("Green"), c.lost ? 2u : 1u);
        // Losing leaves the saved level alone, whereas a win at level 3 saves 4.
        EXPECT_EQ(fx_.engine().saveStore().getInt("level", -1), 3);
        // Frozen after a loss, the bubble stays up.
        fx_.seconds(2.5f);
        if (c.lost) {
            EXPECT_TRUE(fx_.scene().findAllNamed("No")[0]->activeSelf());
        }
    }
}

TEST_F(GiantPlayerTest, TheFinishWinsWithTheSizeAsScoreAndTheClockRunning) {
    touch("Good");
    touch("Finish");
    EXPECT_TRUE(giant_->done);
    EXPECT_EQ(anim(), "dance");
    EXPECT_TRUE(obj("Canvas/Win").activeSelf());
    EXPECT_TRUE(obj("WinEffect").activeSelf());
    EXPECT_FALSE(obj("Canvas/Fail").activeSelf());
    // Unlike a loss, which sets the time scale to 0, a win leaves time running.
    EXPECT_EQ(fx_.engine().timeScale(), 1.0f);
    EXPECT_EQ(fx_.engine().saveStore().getInt("level", -1), 4);
    EXPECT_EQ(lastEvent().kind, "levelFinished");
    EXPECT_TRUE(lastEvent().completed);
    // One good gate took the size from 4 to 9.
    EXPECT_FLOAT_EQ(lastEvent().score, 9.0f);
    // Done: no walk and no steering.
    const pa::Vec3 at = player_->position();
    fx_.seconds(0.5f);
    EXPECT_EQ(player_->position(), at);
}

TEST_F(GiantPlayerTest, NextPicksTheTrackFromTheLevelPlayed) {
    const struct {
        int level;
        std::set<std::string> scenes;
    } cases[] = {{1, {"giant2"}}, {2, {"giant"}}, {3, {"giant", "giant2"}}, {0, {"gianttest"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        std::set<std::string> seen;
        // Level 3 may lead to either track, so one run proves little. With even odds, twelve runs
        // would miss one of the two about once in 2048 times.
        for (int run = 0; run < 12; ++run) {
            reload(c.level);
            // A win first: `next` goes by the level read at the start, not the one saved.
            touch("Finish");
            // The win at level 1 has saved 2, and going by that would load "giant" instead of
            // "giant2".
            giant_->next();
            fx_.frames(1);
            seen.insert(fx_.engine().sceneName());
        }
        // Comparing whole sets works both ways: every listed scene must have turned up and no
        // other may have. For level 0 the scene stays the one already loaded.
        EXPECT_EQ(seen, c.scenes);
    }
}

}  // namespace
