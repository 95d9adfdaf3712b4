#include <gtest/gtest.h>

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
    void onStart() override { invoke(&Probe::later, 1.0f); }
    void onFrame() override {
        ++frames;
        lastFrameTime = frameTime();
    }
    void onPhysicsStep() override {
        ++steps;
        stepTime = frameTime();
    }
    void click() { ++clicks; }
    void later() { ++laterCalls; }

    int frames = 0;
    int steps = 0;
    int clicks = 0;
    int laterCalls = 0;
    float lastFrameTime = -1;
    float stepTime = -1;
};

constexpr const char* kScene = R"({
  "scene": "probe",
  "objects": [
    {"name": "P", "scripts": {"Probe": {}}},
    {"name": "Canvas", "canvas": {}, "children": [
      {"name": "Go", "rect": {"size": [200, 100]}, "button": {"target": "P", "method": "click"}}]}
  ]})";

class EngineTest : public ::testing::Test {
protected:
    EngineTest() : fx([](ScriptRegistry& r) { r.add<Probe>("Probe"); }) {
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
    fx.engine().setTimeScale(2.0f);
    fx.frames(30);
    EXPECT_EQ(probe().laterCalls, 1);
    EXPECT_EQ(probe().steps, 50);
}

TEST_F(EngineTest, LongFrameIsCappedAtAThirdOfASecond) {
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
    fx.scene().find("Go")->hide();
    fx.frames(1);
    EXPECT_EQ(probe().clicks, 1);
}

TEST_F(EngineTest, LoadTakesEffectAtFrameEndAndDropsOldTimers) {
    fx.frames(10);
    fx.engine().loadScene("probe");
    Scene* before = &fx.scene();
    EXPECT_EQ(fx.engine().timeScale(), 1.0f);
    fx.frames(1);
    EXPECT_NE(&fx.scene(), before);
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
}

TEST_F(EngineTest, LevelEventsCarryTheRunningScene) {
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
