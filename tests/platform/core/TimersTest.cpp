/*
 * Checks when a scene's timers fire, against a clock moved by hand in steps of a sixtieth of a
 * second. Ticker asks for calls of its own methods and writes down each call with its frame
 * number; the fixture's frames() moves the clock and then fires what is due, so the expected
 * strings follow from delay times 60.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Error.h"
#include "platform/core/Scene.h"
#include "platform/core/ScriptRegistry.h"

namespace pa {
namespace {

class Ticker : public Script {
public:
    static void bind(ScriptBinder<Ticker>& b) {
        b.method("tick", &Ticker::tick);
        b.method("tock", &Ticker::tock);
        b.method("stop", &Ticker::stop);
    }
    using Method = void (Ticker::*)();
    void tick() { calls.push_back("tick@" + std::to_string(Scene::of(object())->clock().frame)); }
    void tock() { calls.push_back("tock@" + std::to_string(Scene::of(object())->clock().frame)); }
    void stop() { cancelInvoke(&Ticker::tick); }
    // Not registered: a timer asking for it is refused.
    void unbound() {}
    void request(Method m, float d) { invoke(m, d); }
    void repeat(Method m, float first, float every) { invokeRepeating(m, first, every); }
    void cancel(Method m) { cancelInvoke(m); }
    std::vector<std::string> calls;
};

// Drives a scene's clock the way the engine does: time first, timers last.
class TimersTest : public ::testing::Test {
protected:
    void SetUp() override {
        registry.add<Ticker>("Ticker");
        GameObject& o = scene.createObject("T");
        ticker = static_cast<Ticker*>(&scene.addScript(o, *registry.find("Ticker")));
        scene.finishLoading();
    }
    // The frame number and time move before timers fire, so a call records the frame it ran in.
    // The margin of 1e-9 keeps rounding in the summed time from putting a due timer off by a
    // frame.
    void frames(int n, float scale = 1.0f) {
        for (int i = 0; i < n; ++i) {
            ++clock.frame;
            clock.frameTime = scale / 60.0f;
            clock.time += clock.frameTime;
            scene.timers().fireDue(clock.time + 1e-9);
        }
    }
    ScriptRegistry registry;
    Clock clock;
    Scene scene{"test", nullptr, &clock};
    Ticker* ticker = nullptr;
};

TEST_F(TimersTest, FiresAtFirstFrameAtOrAfterDelay) {
    ticker->request(&Ticker::tick, 0.1f);
    frames(10);
    // 0.1 s is 6 frames of 1/60 s; the four frames after it show that the call comes once.
    EXPECT_EQ(ticker->calls, (std::vector<std::string>{"tick@6"}));
}

TEST_F(TimersTest, WaitsWhileTimeScaleIsZero) {
    ticker->request(&Ticker::tick, 0.05f);
    // Frames are counted but time stands still, so the full 0.05 s, 3 frames, is still to come.
    frames(100, 0.0f);
    EXPECT_TRUE(ticker->calls.empty());
    frames(3);
    EXPECT_EQ(ticker->calls.size(), 1u);
}

TEST_F(TimersTest, RepeatsFirstAfterDelayThenEveryIntervalUntilCancelled) {
    ticker->repeat(&Ticker::tick, 0.5f, 1.0f);
    frames(60 * 3);
    // 0.5 s is frame 30, then every 60 frames; the next would be 210, past the 180 run here.
    EXPECT_EQ(ticker->calls, (std::vector<std::string>{"tick@30", "tick@90", "tick@150"}));
    ticker->cancel(&Ticker::tick);
    frames(120);
    EXPECT_EQ(ticker->calls.size(), 3u);
}

TEST_F(TimersTest, DueTogetherRunInDueOrderThenRequestOrder) {
    ticker->request(&Ticker::tock, 0.1f);
    ticker->request(&Ticker::tick, 0.1f);
    ticker->request(&Ticker::tock, 0.05f);
    frames(10);
    EXPECT_EQ(ticker->calls, (std::vector<std::string>{"tock@3", "tock@6", "tick@6"}));
}

TEST_F(TimersTest, CallCancellingAnotherDueInSameFrameStopsIt) {
    // Asked for first, so it runs first in frame 6 and cancels `tick` before its turn.
    ticker->request(&Ticker::stop, 0.1f);
    ticker->request(&Ticker::tick, 0.1f);
    frames(10);
    EXPECT_TRUE(ticker->calls.empty());
}

TEST_F(TimersTest, KeepFiringWhileObjectHidden) {
    ticker->repeat(&Ticker::tick, 0.0f, 0.5f);
    ticker->object().hide();
    frames(60);
    // At 0, 0.5 and 1.0 s.
    EXPECT_EQ(ticker->calls.size(), 3u);
}

TEST_F(TimersTest, UnknownMethodOrBadIntervalIsAnErrorAtRequest) {
    EXPECT_THROW(ticker->request(&Ticker::unbound, 1.0f), EngineError);
    EXPECT_THROW(ticker->repeat(&Ticker::tick, 1.0f, 0.0f), EngineError);
    // A refused request leaves nothing queued.
    EXPECT_EQ(scene.timers().pending(), 0u);
}

}  // namespace
}  // namespace pa
