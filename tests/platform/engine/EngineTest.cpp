#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "platform/analytics/Analytics.h"
#include "platform/core/Constants.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiInput.h"
#include "tests/support/EngineFixture.h"

namespace pa {
namespace {

// Counts hooks and remembers the frame time each one saw.
class Probe : public Script {
public:
    static void bind(ScriptBinder<Probe>& b) {
        b.field("frames", &Probe::frames);
        b.field("steps", &Probe::steps);
        b.method("click", &Probe::click);
        b.method("later", &Probe::later);
    }
    // Each scene's Probe starts its own one-second timer, which lets the load test tell the old
    // scene's timers from the new one's.
    void onStart() override { invoke(&Probe::later, 1.0f); }
    void onFrame() override {
        ++frames;
        lastFrameTime = frameTime();
    }
    void onPhysicsStep() override {
        ++steps;
        // The same frameTime call gives the fixed step length here and the length of the frame in
        // onFrame.
        stepTime = frameTime();
    }
    void click() { ++clicks; }
    void later() { ++laterCalls; }

    int frames = 0;
    int steps = 0;
    int clicks = 0;
    int laterCalls = 0;
    // Starts at a value no hook would store, so a hook that never ran cannot pass for a frame of
    // zero length.
    float lastFrameTime = -1;
    float stepTime = -1;
};

// Holds a list of references, as a picker's list of every apple lying.
class Hoard : public Script {
public:
    static void bind(ScriptBinder<Hoard>& b) { b.field("list", &Hoard::list); }
    std::vector<Ref<GameObject>> list;
};

// Runs out of memory in its first frame, as an allocation deep in a frame would.
class Glutton : public Script {
public:
    static void bind(ScriptBinder<Glutton>&) {}
    void onFrame() override {
        if (!starved) {
            starved = true;
            throw std::bad_alloc();
        }
    }
    bool starved = false;
};

// Writes down the contacts its object hears, as "Begin Other" and "End Other".
class Tally : public Script {
public:
    static void bind(ScriptBinder<Tally>&) {}
    void onContactBegin(GameObject& other) override { heard.push_back("Begin " + other.name()); }
    void onContactEnd(GameObject& other) override { heard.push_back("End " + other.name()); }
    std::vector<std::string> heard;
};

// The button's target and method are given by name and lead to the Probe's bound click. The crumb
// template is there only for the reclaim test to spawn from.
constexpr const char* kScene = R"({
  "scene": "probe",
  "templates": {"crumb": {"name": "Crumb"}},
  "objects": [
    {"name": "P", "scripts": {"Probe": {}}},
    {"name": "H", "scripts": {"Hoard": {}}},
    {"name": "Canvas", "canvas": {}, "children": [
      {"name": "Go", "rect": {"size": [200, 100]}, "button": {"target": "P", "method": "click"}}]}
  ]})";

class EngineTest : public ::testing::Test {
protected:
    EngineTest()
        : fx([](ScriptRegistry& r) {
              r.add<Probe>("Probe");
              r.add<Hoard>("Hoard");
              r.add<Glutton>("Glutton");
              r.add<Tally>("Tally");
          }) {
        fx.loadSceneText("probe", kScene);
    }
    Probe& probe() { return *fx.scene().find("P")->script<Probe>(); }
    test::EngineFixture fx;
};

TEST_F(EngineTest, FiftyFixedStepsPerSecondAtSixtyFrames) {
    fx.frames(60);
    EXPECT_EQ(probe().frames, 60);
    EXPECT_EQ(probe().steps, 50);
    EXPECT_FLOAT_EQ(probe().stepTime, kPhysicsStep);
    EXPECT_NEAR(probe().lastFrameTime, 1.0f / 60.0f, 1e-6f);
}

TEST_F(EngineTest, TimeScaleZeroRunsFramesButNoStepsOrTimers) {
    fx.engine().setTimeScale(0.0f);
    fx.frames(120);
    EXPECT_EQ(probe().frames, 120);
    EXPECT_EQ(probe().steps, 0);
    EXPECT_EQ(probe().laterCalls, 0);
    EXPECT_FLOAT_EQ(probe().lastFrameTime, 0.0f);
    // At double speed 30 frames make 1 s of game time, just enough for the timer waiting since the
    // start and for 50 steps.
    fx.engine().setTimeScale(2.0f);
    fx.frames(30);
    EXPECT_EQ(probe().laterCalls, 1);
    EXPECT_EQ(probe().steps, 50);
}

TEST_F(EngineTest, LongFrameIsCappedAtAThirdOfASecond) {
    // This frame's 1/60 s is too short for a 0.02 s step and is carried over. With the capped
    // third of a second it makes 0.35 s, enough for 17 steps, where the third alone would hold 16.
    fx.frames(1);
    int before = probe().steps;
    fx.engine().frame(5.0f);
    EXPECT_NEAR(probe().lastFrameTime, kMaxFrameTime, 1e-6f);
    EXPECT_EQ(probe().steps - before, 17);
}

TEST_F(EngineTest, ClickRunsInTheNextFrameOnlyWhileTheButtonIsShown) {
    UiButton* b = findButton(fx.scene(), "click");
    ASSERT_NE(b, nullptr);
    fx.engine().ui().queueClick(*b);
    EXPECT_EQ(probe().clicks, 0);
    fx.frames(1);
    EXPECT_EQ(probe().clicks, 1);
    fx.engine().ui().queueClick(*b);
    // The button is hidden after the click was queued, so whether it is shown must be checked when
    // the click runs, not when it is queued.
    fx.scene().find("Go")->hide();
    fx.frames(1);
    EXPECT_EQ(probe().clicks, 1);
}

TEST_F(EngineTest, HiddenSpawnsGoBetweenFramesOnceEnoughWaitForWhatAPassReads) {
    const Template& crumb = *fx.scene().findTemplate("crumb");
    auto hiddenSpawn = [&] {
        GameObject& o = fx.scene().spawn(crumb, Vec3(0.0f), identityRotation());
        o.hide();
        // Returns a reference that reads as empty once the object is reclaimed, where a plain
        // pointer would dangle.
        return Ref<GameObject>(o);
    };
    // Frames enough for a timed pass, postponed or not.
    const int aPassLater = static_cast<int>(kReclaimEveryFrames + kReclaimMaxPostponed) + 2;
    // Few references held: a single hidden spawn goes at the timed pass.
    Ref<GameObject> first = hiddenSpawn();
    fx.frames(aPassLater);
    EXPECT_FALSE(first);

    // The next pass reads a long list (one and a half times what one waiting tree is worth)...
    fx.scene().find("H")->script<Hoard>()->list.assign(3 * kReclaimReferencesPerHidden / 2,
                                                       Ref<GameObject>(*fx.scene().find("P")));
    // The list has grown, but the pass before this one read few references. This pass is therefore
    // still worth running for one tree, and it is the one that meets the long list.
    Ref<GameObject> second = hiddenSpawn();
    fx.frames(aPassLater);
    EXPECT_FALSE(second);
    // ... so a single hidden spawn is not worth the next, two are.
    Ref<GameObject> third = hiddenSpawn();
    // The list is worth 1.5 waiting trees, so one is too few and the third stays.
    fx.frames(aPassLater);
    EXPECT_TRUE(third);
    // The third is still waiting, so this makes two against 1.5, and the next pass takes both.
    Ref<GameObject> fourth = hiddenSpawn();
    fx.frames(aPassLater);
    EXPECT_FALSE(third);
    EXPECT_FALSE(fourth);
}

// A due pass waits for a frame that took no physics step, whatever the machine's clock
// says of the frame: a replay reclaims where its session did.
TEST_F(EngineTest, DueReclaimLandsOnTheNextFrameWithoutAPhysicsStep) {
    const Template& crumb = *fx.scene().findTemplate("crumb");
    // Up to a frame without a step: at 60 frames and 50 steps a second, the next has one.
    for (int before = -1; before != probe().steps;) {
        before = probe().steps;
        fx.frames(1);
    }
    std::vector<Ref<GameObject>> hidden;
    for (unsigned i = 0; i < kReclaimAfterHidden; ++i) {
        GameObject& o = fx.scene().spawn(crumb, Vec3(0.0f), identityRotation());
        o.hide();
        hidden.push_back(Ref<GameObject>(o));
    }
    int frames = 0;
    int stepsOfItsFrame = -1;
    while (hidden.front() && frames < 10) {
        const int before = probe().steps;
        fx.frames(1);
        ++frames;
        stepsOfItsFrame = probe().steps - before;
    }
    EXPECT_FALSE(hidden.front()) << "gone within the six frames of a step cycle";
    EXPECT_EQ(stepsOfItsFrame, 0);
}

TEST_F(EngineTest, LoadTakesEffectAtFrameEndAndDropsOldTimers) {
    fx.frames(10);
    fx.engine().loadScene("probe");
    // Taken after the load was requested: the old scene stays in place until the frame ends.
    Scene* before = &fx.scene();
    EXPECT_EQ(fx.engine().timeScale(), 1.0f);
    fx.frames(1);
    EXPECT_NE(&fx.scene(), before);
    // By now 61 frames have passed since the old scene started, so its timer would have fired. The
    // new scene has run only 50, and the 20 below take it past its own second.
    fx.frames(50);
    // The new scene's own timer is due 1 s after its start, the old one's is gone.
    EXPECT_EQ(probe().laterCalls, 0);
    fx.frames(20);
    EXPECT_EQ(probe().laterCalls, 1);
}

TEST_F(EngineTest, BadLoadKeepsTheRunningSceneAndReportsOnce) {
    EXPECT_THROW(fx.engine().loadScene("../x"), EngineError);
    fx.engine().loadScene("nowhere");
    Scene* before = &fx.scene();
    fx.engine().frame(1.0f / 60.0f);
    std::vector<std::string> errors = fx.engine().takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no such scene \"nowhere\""), std::string::npos) << errors[0];
    EXPECT_EQ(&fx.scene(), before);
    // Navigation is read as a scene goes in, after its objects: bad data there keeps the
    // running scene too, and it plays on.
    try {
        fx.loadSceneText("lost", R"({"scene": "lost", "navigation": {"surfaces": []}})");
        ADD_FAILURE() << "loaded";
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("navigation/surfaces: needs at least one"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(&fx.scene(), before);
    EXPECT_EQ(fx.scene().name(), "probe");
    fx.frames(70);
    EXPECT_EQ(probe().laterCalls, 1);
}

TEST_F(EngineTest, RunningOutOfMemoryInAFrameIsAnErrorAndTheSceneGoesOn) {
    fx.loadSceneText("hungry", R"({"scene": "hungry", "objects": [
        {"name": "G", "scripts": {"Glutton": {}}}, {"name": "P", "scripts": {"Probe": {}}}]})");
    Scene* scene = &fx.scene();
    fx.engine().frame(1.0f / 60.0f);
    std::vector<std::string> errors = fx.engine().takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("scene hungry, frame "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(": out of memory"), std::string::npos) << errors[0];
    fx.frames(60);
    EXPECT_EQ(&fx.scene(), scene);
    EXPECT_GT(probe().frames, 50);
}

// Contact hooks reach the scripts of the two objects whose colliders touch, not their
// parents' or children's: a kinematic ball hung off centre on a scaled hand passes through
// a lid, and a plum hung off centre on a scaled tray falls onto the floor and lies there.
TEST_F(EngineTest, ContactHooksReachOnlyTheObjectsWhoseCollidersTouch) {
    fx.loadSceneText("hooks", R"({"scene": "hooks", "objects": [
        {"name": "Floor", "position": [0, -0.5, 0], "scripts": {"Tally": {}},
         "collider": {"shape": "box", "size": [20, 1, 20]}},
        {"name": "Crate", "scripts": {"Tally": {}}, "children": [
          {"name": "Lid", "scripts": {"Tally": {}}, "position": [0, 2, 0],
           "collider": {"shape": "box", "size": [1, 1, 1], "trigger": true},
           "children": [{"name": "Tag", "scripts": {"Tally": {}}}]}]},
        {"name": "Hand", "position": [0, 2, -5], "scale": [2, 2, 2], "scripts": {"Tally": {}},
         "children": [
          {"name": "Ball", "scripts": {"Tally": {}}, "body": {"type": "kinematic"},
           "collider": {"shape": "sphere", "radius": 0.25, "center": [0, 0, 1]}}]},
        {"name": "Tray", "position": [6, 3, 0], "scale": [2, 2, 2], "scripts": {"Tally": {}},
         "children": [
          {"name": "Plum", "scripts": {"Tally": {}}, "body": {"type": "dynamic"},
           "collider": {"shape": "sphere", "radius": 0.25, "center": [0, 0.5, 0]}}]}]})");
    auto heard = [&](const char* name) { return fx.scene().find(name)->script<Tally>()->heard; };
    using Heard = std::vector<std::string>;
    GameObject& hand = *fx.scene().find("Hand");
    // The ball's collider, 0.5 across, 2 units ahead of the hand: into the lid, and out.
    hand.setPosition({0, 2, -2.2f});
    fx.frames(3);
    hand.setPosition({0, 2, -5});
    fx.seconds(3.0f);
    EXPECT_EQ(heard("Lid"), (Heard{"Begin Ball", "End Ball"}));
    EXPECT_EQ(heard("Ball"), (Heard{"Begin Lid", "End Lid"}));
    EXPECT_EQ(heard("Plum"), Heard{"Begin Floor"});
    EXPECT_EQ(heard("Floor"), Heard{"Begin Plum"});
    for (const char* deaf : {"Crate", "Tag", "Hand", "Tray"})
        EXPECT_EQ(heard(deaf), Heard{}) << deaf;
    // The plum's collider, 0.5 across and 1 above its object, lies on the floor.
    EXPECT_NEAR(fx.scene().find("Plum")->position().y, -0.5f, 0.01f);
    EXPECT_NEAR(fx.scene().find("Plum")->position().x, 6.0f, 1e-4f);
}

TEST_F(EngineTest, LevelEventsCarryTheRunningScene) {
    // The caller gives no scene name, so the one in the event must come from the engine.
    fx.engine().levelStarted(std::string("3"));
    fx.engine().levelFinished(true, 12.0f);
    const auto& events = fx.engine().analytics().events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].scene, "probe");
    EXPECT_EQ(events[0].text, std::optional<std::string>("3"));
    EXPECT_TRUE(events[1].completed);
    EXPECT_FLOAT_EQ(events[1].score, 12.0f);
}

}  // namespace
}  // namespace pa
