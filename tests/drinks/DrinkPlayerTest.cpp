// The gates' lock, the delayed drink and lemon displays, the finish and the start of the
// drinks runner, driven by contacts handed straight to the runner on a small scene.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "drinks/DrinksScripts.h"
#include "drinks/playerDrink.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/GameObject.h"
#include "platform/save/SaveStore.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Events.h"
#include "tests/support/RunnerTest.h"
#include "tests/support/Shown.h"

namespace {

// The script takes one reference field per slot, bev1 onward and lem1 onward, so the loops write
// them from the script's own slot constants. The children are made by repeat counts typed as 16
// and 3, which have to change together with those constants, or a path would name no child.
std::string sceneText() {
    std::string refs, slots;
    for (int i = 1; i <= playerDrink::kDrinkSlots; ++i)
        refs += "\"bev" + std::to_string(i) + "\": \"Player/Bev" + std::to_string(i) + "\", ";
    for (int i = 1; i <= playerDrink::kLemonSlots; ++i)
        refs += "\"lem" + std::to_string(i) + "\": \"Player/Lem" + std::to_string(i) + "\", ";
    return R"({
  "scene": "drinktest",
  "objects": [
    {"name": "Good", "tag": "good"}, {"name": "Bad", "tag": "bad"},
    {"name": "Lemon", "tag": "lemon"}, {"name": "Finish", "tag": "finish"},
    {"name": "WinEffect", "active": false},
    {"name": "Player", "tag": "Player",
     "scripts": {"playerDrink": {)" +
           refs + R"("winPar": "WinEffect", "beginButton": "Begin", "finishButton": "FinishPanel"}},
     "children": [
       {"name": "Bev{i}", "active": false, "repeat": {"count": 16}},
       {"name": "Lem{i}", "active": false, "repeat": {"count": 3}}
     ]},
    {"name": "Begin"}, {"name": "FinishPanel", "active": false}
  ]
})";
}

class DrinkPlayerTest : public pa::test::RunnerTest<playerDrink> {
protected:
    DrinkPlayerTest() : RunnerTest(drinks::registerDrinksScripts, "drinktest", sceneText()) {
        // Level 5 is the saved value that the finish test expects to find untouched.
        reload(5);
    }

    // Gates far enough apart that each one counts.
    void passGates(const std::string& gate, int n) {
        // The wait comes after every touch, the last one too, so on return the 0.4 s lock has
        // opened and the display has caught up with the count.
        for (int k = 0; k < n; ++k) {
            touch(gate);
            fx_.seconds(0.5f);
        }
    }
    int drinksShown() {
        int n = 0;
        for (int i = 1; i <= playerDrink::kDrinkSlots; ++i)
            n += obj("Player/Bev" + std::to_string(i)).activeSelf();
        return n;
    }
    // One character per slot from Lem1 on, x for shown and a dot for hidden, so a gap or a wrong
    // order would be seen.
    std::string lemonsShown() {
        return pa::test::shownMarks(fx_.scene(), "Player/Lem", playerDrink::kLemonSlots);
    }
};

// The lock runs from the gate that counted: the refused touches come at 0.2 s and 0.35 s, and at
// 0.45 s it is open. Had the touch at 0.2 s restarted it, it would still be closed then.
TEST_F(DrinkPlayerTest, AGateWithinTheLockOfAnotherDoesNotCount) {
    touch("Good");
    EXPECT_EQ(script_->bevCount, 2);
    EXPECT_FALSE(script_->canTake);
    // The same gate again and a bad one inside 0.4 s: neither counts; gates stay.
    fx_.seconds(0.2f);
    touch("Good");
    fx_.seconds(0.15f);
    touch("Bad");
    EXPECT_EQ(script_->bevCount, 2);
    EXPECT_TRUE(obj("Good").activeSelf());
    EXPECT_TRUE(obj("Bad").activeSelf());
    fx_.seconds(0.1f);
    EXPECT_TRUE(script_->canTake);
    touch("Bad");
    EXPECT_EQ(script_->bevCount, 0);
}

TEST_F(DrinkPlayerTest, DrinkDisplayFollowsATenthLaterAndStaysFullPastSixteen) {
    touch("Good");
    fx_.frames(3);
    EXPECT_EQ(drinksShown(), 0);
    fx_.seconds(0.1f);
    EXPECT_EQ(drinksShown(), 2);
    EXPECT_TRUE(obj("Player/Bev2").activeSelf());
    EXPECT_FALSE(obj("Player/Bev3").activeSelf());

    // Past the first gate's lock, eight more.
    fx_.seconds(0.3f);
    // Two from the first gate and eight times two make 18, two more than there are slots; the
    // finish below reports the full 18, not the 16 on show.
    passGates("Good", 8);
    EXPECT_EQ(script_->bevCount, 18);
    EXPECT_EQ(drinksShown(), 16);
    touch("Finish");
    EXPECT_EQ(fx_.engine().analytics().events().back().score, 18.0f);
}

TEST_F(DrinkPlayerTest, ABadGateAtOneDrinkClampsTheNextFrameAndEmptiesTheDisplay) {
    passGates("Good", 1);
    // Gates move the count by two, so an odd count has to be set by hand. The bad gate then takes
    // 1 to -1, which stands until the next frame's clamp.
    script_->bevCount = 1;
    touch("Bad");
    EXPECT_EQ(script_->bevCount, -1);
    fx_.frames(1);
    EXPECT_EQ(script_->bevCount, 0);
    fx_.seconds(0.1f);
    EXPECT_EQ(drinksShown(), 0);
}

TEST_F(DrinkPlayerTest, LemonsShowUpToThreeAndAFourthOnlyCounts) {
    const char* const after[] = {"x..", "xx.", "xxx", "xxx"};
    for (int n = 1; n <= 4; ++n) {
        touch("Lemon");
        EXPECT_EQ(script_->lemonCount, n);
        EXPECT_FALSE(obj("Lemon").activeSelf());
        fx_.seconds(0.1f);
        EXPECT_EQ(lemonsShown(), after[n - 1]) << n << " lemons";
    }
}

TEST_F(DrinkPlayerTest, StartAndFinishLeaveTheLevelCounterAlone) {
    const auto& events = fx_.engine().analytics().events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().kind, "levelStarted");
    EXPECT_EQ(events.front().text, std::nullopt);
    EXPECT_EQ(fx_.engine().timeScale(), 1.0f);

    passGates("Good", 2);
    // A gate just before the finish: the score has it, its display waits, frozen.
    touch("Good");
    touch("Finish");
    EXPECT_EQ(fx_.engine().timeScale(), 0.0f);
    EXPECT_TRUE(obj("FinishPanel").activeSelf());
    EXPECT_TRUE(obj("WinEffect").activeSelf());
    // Two gates gave 4 and the last adds 2, so the score is 6 while four drinks are on show: at
    // time scale 0 the tenth of a second before the display follows does not run out.
    pa::test::expectLastFinished(fx_.engine(), true, 6.0f);
    fx_.seconds(1.0f);
    EXPECT_EQ(drinksShown(), 4);
    EXPECT_EQ(fx_.engine().save().getInt("level", 0), 5);
}

}  // namespace
