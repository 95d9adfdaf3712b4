#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Error.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"

namespace pa {
namespace {

class Ticker : public Script {
public:
    static void bind(ScriptBinder<Ticker>& b) {
        b.method("tick", &Ticker::tick);
        b.method("tock", &Ticker::tock);
        b.method("stop", &Ticker::stop);
    }
    void tick() { calls.push_back("tick@" + std::to_string(scene().clock().frame)); }
    void tock() { calls.push_back("tock@" + std::to_string(scene().clock().frame)); }
    void stop() { cancelInvoke("tick"); }
    void request(const char* m, float d) { invoke(m, d); }
    void repeat(const char* m, float first, float every) { invokeRepeating(m, first, every); }
    void cancel(const char* m) { cancelInvoke(m); }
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
    ticker->request("tick", 0.1f);
    frames(10);
    EXPECT_EQ(ticker->calls, (std::vector<std::string>{"tick@6"}));
}

TEST_F(TimersTest, WaitsWhileTimeScaleIsZero) {
    ticker->request("tick", 0.05f);
    frames(100, 0.0f);
    EXPECT_TRUE(ticker->calls.empty());
    frames(3);
    EXPECT_EQ(ticker->calls.size(), 1u);
}

TEST_F(TimersTest, RepeatsFirstAfterDelayThenEveryIntervalUntilCancelled) {
    ticker->repeat("tick", 0.5f, 1.0f);
    frames(60 * 3);
    EXPECT_EQ(ticker->calls, (std::vector<std::string>{"tick@30", "tick@90", "tick@150"}));
    ticker->cancel("tick");
    frames(120);
    EXPECT_EQ(ticker->calls.size(), 3u);
}

TEST_F(TimersTest, DueTogetherRunInDueOrderThenRequestOrder) {
    ticker->request("tock", 0.1f);
    ticker->request("tick", 0.1f);
    ticker->request("tock", 0.05f);
    frames(10);
    EXPECT_EQ(ticker->calls, (std::vector<std::string>{"tock@3", "tock@6", "tick@6"}));
}

TEST_F(TimersTest, CallCancellingAnotherDueInSameFrameStopsIt) {
    ticker->request("stop", 0.1f);
    ticker->request("tick", 0.1f);
    frames(10);
    EXPECT_TRUE(ticker->calls.empty());
}

TEST_F(TimersTest, KeepFiringWhileObjectHidden) {
    ticker->repeat("tick", 0.0f, 0.5f);
    ticker->object().hide();
    frames(60);
    // At 0, 0.5 and 1.0 s.
    EXPECT_EQ(ticker->calls.size(), 3u);
}

TEST_F(TimersTest, UnknownMethodOrBadIntervalIsAnErrorAtRequest) {
    EXPECT_THROW(ticker->request("nope", 1.0f), EngineError);
    EXPECT_THROW(ticker->repeat("tick", 1.0f, 0.0f), EngineError);
    EXPECT_EQ(scene.timers().pending(), 0u);
}

}  // namespace
}  // namespace pa
