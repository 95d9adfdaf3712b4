/*
 * Drives the coin run of the cs level by handing contacts straight to its script, then reads back
 * the money, the container count and the canvas. SetUp loads the level for each test, and the
 * table tests load it again for each row so that no row inherits state from the one before. A
 * contact takes effect at once, while the clamp, the money text and the movement wait for a frame,
 * so the tests step frames between acting and checking.
 */
#include <gtest/gtest.h>

#include "platform/analytics/Analytics.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiComponents.h"
#include "tests/cases/CasesFixture.h"

namespace cases::test {
namespace {

class CoinRun : public CasesFixture {
protected:
    void SetUp() override { loadLevel(); }

    // Skips physics: the handler runs inside this call, so its effects can be checked before any
    // frame. The name must exist in the scene, since the result of find is dereferenced.
    void touch(const char* name) { run->onContactBegin(*fx.scene().find(name)); }
    float money() const { return fieldOf<float>(*run, "money"); }
    std::string text(const char* name) { return fx.scene().find(name)->get<pa::UiText>()->text; }
};

// One container goes for each 2.5 of money, up to four: 4.75 still buys one, 5.0 buys two, and
// 14.5, enough for five, buys four.
TEST_F(CoinRun, FinishBuysContainersByMoneyAtExactBounds) {
    struct Case {
        float money;
        int cases;
        const char* text;
    };
    // The amounts are multiples of a quarter, which a float holds exactly, so a row on a bound
    // tests the comparison and not rounding.
    const Case table[] = {
        {0.0f, 0, "You cannot unlock any containers!\nTry Again"},
        {2.25f, 0, "You cannot unlock any containers!\nTry Again"},
        {2.5f, 1, "You can unlock one container!"},
        {4.75f, 1, "You can unlock one container!"},
        {5.0f, 2, "You can unlock 2 containers!"},
        {7.25f, 2, "You can unlock 2 containers!"},
        {7.5f, 3, "You can unlock 3 containers!"},
        {9.75f, 3, "You can unlock 3 containers!"},
        {10.0f, 4, "You can unlock 4 containers!!"},
        {14.5f, 4, "You can unlock 4 containers!!"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.money);
        loadLevel();
        setFieldOf(*run, "money", c.money);
        touch("Finish");
        EXPECT_TRUE(run->done);
        EXPECT_EQ(run->caseCount, c.cases);
        EXPECT_EQ(text("Canvas/CaseInfoText"), c.text);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(run->caseIcon[i]->activeSelf(), i < c.cases) << i;
        // With nothing to open, the way on is offered at once; otherwise the button stays hidden
        // here.
        EXPECT_EQ(fx.scene().find("Canvas/WinButton")->activeSelf(), c.cases == 0);
        EXPECT_FALSE(fx.scene().find("RunCamera")->activeSelf());
        EXPECT_TRUE(fx.scene().find("CaseCamera")->activeSelf());
        EXPECT_FALSE(fx.scene().find("Canvas/MoneyText")->activeSelf());
        EXPECT_FALSE(fx.scene().find("Canvas/MoneyInfoText")->activeSelf());

        // The reel comes two seconds later, and only with something to open.
        fx.seconds(1.9f);
        EXPECT_FALSE(reelObject->activeSelf());
        fx.seconds(0.2f);
        EXPECT_EQ(reelObject->activeSelf(), c.cases > 0);
        // Finishing the run neither freezes time nor records a result: the last event is still the
        // start, and reading "level" gives the fallback -1.
        EXPECT_EQ(fx.engine().timeScale(), 1.0f);
        EXPECT_EQ(fx.engine().analytics().events().back().kind, "levelStarted");
        EXPECT_EQ(fx.engine().save().getInt("level", -1), -1);
    }
}

// A coin adds 0.5 and a bad coin takes 0.75, hence -0.25 before the frame.
TEST_F(CoinRun, MoneyBelowZeroIsClampedOnTheNextFrame) {
    touch("Coin1");
    EXPECT_FALSE(fx.scene().find("Coin1")->activeSelf());
    EXPECT_FLOAT_EQ(money(), 0.5f);
    touch("BadCoin1");
    EXPECT_FALSE(fx.scene().find("BadCoin1")->activeSelf());
    // Until the frame runs the debt stands; the player never sees it.
    EXPECT_FLOAT_EQ(money(), -0.25f);
    fx.frames(1);
    EXPECT_FLOAT_EQ(money(), 0.0f);
    EXPECT_EQ(text("Canvas/MoneyText"), "You have $0");
    // Counting resumes from zero: an unclamped debt would make this $0.25.
    touch("Coin2");
    fx.frames(1);
    EXPECT_EQ(text("Canvas/MoneyText"), "You have $0.5");
}

TEST_F(CoinRun, RunsOnlyAfterBeginAndStaysInItsLane) {
    pa::GameObject& player = run->object();
    fx.seconds(1.0f);
    EXPECT_FLOAT_EQ(player.position().z, 0.0f);
    // A queued click is handled by the next frame, not by this call.
    fx.engine().ui().queueClick(*fx.scene().find("Canvas/BeginButton")->get<pa::UiButton>());
    fx.frames(1);
    EXPECT_TRUE(run->began);
    EXPECT_FALSE(fx.scene().find("Canvas/BeginButton")->activeSelf());
    // Full right for a second asks for far more than the lane allows, so x must stop at exactly
    // 1.75. The stick's forward axis is zero, which leaves the 9.2 in z to the run alone.
    run->joystick->setAxes({1.0f, 0.0f});
    fx.seconds(1.0f);
    EXPECT_NEAR(player.position().z, 9.2f, 0.2f);
    EXPECT_FLOAT_EQ(player.position().x, 1.75f);
}

TEST_F(CoinRun, StickStepsByAxisTimesSpeedTimesFrameTimeUntilDone) {
    // Values whose step rounds differently when speed and frame time are multiplied first.
    const float h = 0.15f, v = 0.13f;
    const float dt = 1.0f / 60.0f;
    // Multiplied left to right, as (axis * 11) * dt, because desiredPos is compared for exact
    // equality below; another order may differ in the last bit.
    const pa::Vec3 step{h * 11.0f * dt, 0.0f, v * 11.0f * dt};
    struct Phase {
        const char* name;
        bool began;
        bool done;
        bool steers;
    };
    // The stick already steers before begin; only done stops it.
    for (const Phase& p : {Phase{"before begin", false, false, true},
                           Phase{"running", true, false, true}, Phase{"done", true, true, false}}) {
        SCOPED_TRACE(p.name);
        loadLevel();
        run->began = p.began;
        run->done = p.done;
        run->joystick->setAxes({h, v});
        pa::GameObject& me = run->object();
        const pa::Vec3 at = me.position();
        fx.frames(1);
        const pa::Vec3 moved = me.position() - at;
        if (p.steers) {
            EXPECT_EQ(fieldOf<pa::Vec3>(*run, "desiredPos"), step);
            EXPECT_FLOAT_EQ(moved.x, step.x);
        } else {
            EXPECT_EQ(fieldOf<pa::Vec3>(*run, "desiredPos"), pa::Vec3(0.0f));
            EXPECT_EQ(moved, pa::Vec3(0.0f));
        }
        // The forward run comes only between begin and the finish: 9.2 a second.
        fx.frames(59);
        // Takes out the stick's own share of z, 60 steps of about 0.0238 or 1.43 in all, counting
        // the first frame and these 59.
        const float forward = me.position().z - at.z - (p.steers ? 60 * step.z : 0.0f);
        EXPECT_NEAR(forward, p.began && !p.done ? 9.2f : 0.0f, 0.2f);
    }
}

TEST_F(CoinRun, NextPicksTheSceneFromTheLevelReadAtStart) {
    struct Case {
        int level;
        const char* scene;  // "" for none
    };
    for (const Case& c : {Case{1, "cs2"}, Case{2, "cs"}, Case{0, ""}, Case{-3, ""}}) {
        SCOPED_TRACE(c.level);
        loadLevel();
        // A taken coin tells a fresh scene from the one still running.
        fx.scene().find("Coin1")->hide();
        run->level = c.level;
        // The scene change shows only after the next frame, hence the step before the check.
        run->next();
        fx.frames(1);
        const bool loaded = fx.scene().find("Coin1")->activeSelf();
        EXPECT_EQ(loaded, *c.scene != '\0');
        if (loaded) {
            EXPECT_EQ(fx.engine().sceneName(), c.scene);
        }
    }
    // From level 3 on either scene may come.
    loadLevel();
    // Only a fresh load is checked here, since the choice between the two scenes is open.
    fx.scene().find("Coin1")->hide();
    run->level = 3;
    run->next();
    fx.frames(1);
    EXPECT_TRUE(fx.scene().find("Coin1")->activeSelf());
}

}  // namespace
}  // namespace cases::test
