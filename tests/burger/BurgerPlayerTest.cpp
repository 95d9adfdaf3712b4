// The stack, obstacle and finish rules of the burger runner, driven by contacts handed
// straight to the player on a small scene (the .play scenarios run them through physics).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "burger/BurgerRules.h"
#include "burger/BurgerScripts.h"
#include "burger/burgerPlayer.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/GameObject.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiComponents.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Events.h"
#include "tests/support/Fields.h"
#include "tests/support/RunnerTest.h"

namespace {

// The player stands off the origin so that a layer placed by the wrong coordinates shows.
const char* kScene = R"({
  "scene": "burgertest",
  "templates": {
    "meat": {"name": "MeatLayer", "scripts": {"burgerObject": {}}},
    "cheese": {"name": "CheeseLayer", "scripts": {"burgerCheese": {}}},
    "greens": {"name": "GreensLayer", "scripts": {"burgerGreens": {}}},
    "tomato": {"name": "TomatoLayer", "scripts": {"burgerTomato": {}}},
    "head": {"name": "TopBun", "scripts": {"burgerHead": {}}},
    "hit": {"name": "Hit"}
  },
  "objects": [
    {"name": "Meat", "tag": "meat"}, {"name": "Cheese", "tag": "cheese"},
    {"name": "Greens", "tag": "greens"}, {"name": "Tomato", "tag": "tomato"},
    {"name": "Obstacle", "tag": "obstacle"}, {"name": "Finish", "tag": "finish"},
    {"name": "WinEffect", "active": false},
    {"name": "Player", "tag": "Player", "position": [0.5, 0.25, 3],
     "scripts": {"burgerPlayer": {"meat": "template:meat", "cheese": "template:cheese",
       "greens": "template:greens", "tomato": "template:tomato", "burgerHead": "template:head",
       "obstaclePar": "template:hit", "winPar": "WinEffect", "beginButton": "Canvas/Begin",
       "winButton": "Canvas/Win", "finishText": "Canvas/Win/FinishText",
       "levelText": "Canvas/LevelText", "joystick": "Canvas/Stick"}},
     "children": [{"name": "Holder", "tag": "objects parent"}]},
    {"name": "Canvas", "canvas": {}, "children": [
      {"name": "Stick", "joystick": {"radius": 150}},
      {"name": "LevelText", "text": {}},
      {"name": "Begin", "button": {"target": "Player", "method": "begin"}},
      {"name": "Win", "active": false, "children": [{"name": "FinishText", "text": {}}]}
    ]}
  ]
})";

// One ingredient per stack-piece script, with the drop that script applies.
struct Ingredient {
    const char* pickup;
    // Subtracted from the slot's height. Cheese in the second slot sits 0.8 - 3.3 = -2.5 from the
    // player, so at y = 0.25 - 2.5 = -2.25.
    float shift;
};
const Ingredient kMeat{"Meat", 0.0f}, kCheese{"Cheese", 3.3f}, kGreens{"Greens", 0.8f},
    kTomato{"Tomato", 0.8f};

class BurgerPlayerTest : public pa::test::RunnerTest<burgerPlayer> {
protected:
    BurgerPlayerTest() : RunnerTest(burger::registerBurgerScripts, "burgertest", kScene) {
        reload();
    }

    // A fresh scene at level 3, past its first frame.
    void reload() { RunnerTest::reload(3); }

    // Runs a frame so that freshly spawned layers settle into the stack.
    void take(const Ingredient& i) {
        touch(i.pickup);
        fx_.frames(1);
    }
    void takeMeat(int count) {
        for (int k = 0; k < count; ++k)
            take(kMeat);
    }

    template <class V>
    V field(const std::string& name) const {
        return pa::test::fieldOf<V>(*script_, name);
    }
    int count() const { return field<int>("objectCount"); }
    // Slots count from 1, so slot(1) reads "obj1", while burger::layerHeight() counts from 0. The
    // layer in slot(n + 1) therefore belongs at layerHeight(n).
    pa::GameObject* slot(int n) const { return field<pa::GameObject*>("obj" + std::to_string(n)); }
    std::size_t named(const std::string& name) { return fx_.scene().findAllNamed(name).size(); }
};

TEST_F(BurgerPlayerTest, LayersStackOnTheirSlotsUpToTwentyWhileTheCountGoesOn) {
    const Ingredient order[] = {kMeat, kCheese, kGreens, kTomato};
    const pa::Vec3 p = player_->position();
    for (int n = 0; n < burger::kStackSlots; ++n) {
        // Cycles through the four ingredients, so each one lands in five of the twenty slots and
        // its shift is tried at different heights.
        const Ingredient& i = order[n % 4];
        take(i);
        ASSERT_EQ(count(), n + 1);
        pa::GameObject* layer = slot(n + 1);
        // Must stop the test here, as the lines below dereference the layer.
        ASSERT_NE(layer, nullptr) << "slot " << n + 1;
        EXPECT_FALSE(obj(i.pickup).activeSelf());
        EXPECT_EQ(layer->parent(), &obj("Player/Holder"));
        const pa::Vec3 at = layer->position();
        EXPECT_FLOAT_EQ(at.x, p.x);
        EXPECT_FLOAT_EQ(at.z, p.z);
        // The player's own y of 0.25 is part of the sum. For n = 2, greens: 0.25 + 1.0 - 0.8 =
        // 0.45.
        EXPECT_FLOAT_EQ(at.y, p.y + burger::layerHeight(n) - i.shift) << "slot " << n + 1;
    }
    // Past a full stack the pickup is taken and counted, and nothing more is stacked.
    const std::size_t layers = fx_.scene().objects().size();
    // Pickups 21 and 22. The object total taken just before shows that neither spawned a layer,
    // while the count still rises to 22.
    take(kCheese);
    take(kMeat);
    EXPECT_EQ(count(), 22);
    EXPECT_EQ(fx_.scene().objects().size(), layers);
    EXPECT_FALSE(obj("Cheese").activeSelf());

    // The stack rides along with the player.
    player_->translate({0.0f, 0.0f, 5.0f});
    // The layer hangs under Holder, a child of the player, so moving the player by 5 moves its
    // world position by 5 without a frame being run.
    EXPECT_FLOAT_EQ(slot(20)->position().z, p.z + 5.0f);
}

// With 1 to 20 counted, an obstacle takes one off the count and hides that layer. At 0 there is
// nothing to remove, and above 20 neither the count nor any layer changes, so 21 stays 21 with all
// twenty layers showing.
TEST_F(BurgerPlayerTest, ObstacleKnocksOffTheTopLayerOnlyWithinTheStack) {
    const struct {
        int stacked;
        int after;
    } cases[] = {{0, 0}, {5, 4}, {20, 19}, {21, 21}, {23, 23}};
    for (const auto& c : cases) {
        SCOPED_TRACE("stacked " + std::to_string(c.stacked));
        // Each case needs a fresh scene: the obstacle must be active again, and exactly one "Hit"
        // is expected afterwards.
        reload();
        takeMeat(c.stacked);
        touch("Obstacle");
        EXPECT_FALSE(obj("Obstacle").activeSelf());
        EXPECT_EQ(count(), c.after);
        // The effect comes every time, ahead of the player and a little up.
        auto hits = fx_.scene().findAllNamed("Hit");
        ASSERT_EQ(hits.size(), 1u);
        const pa::Vec3 expected = player_->position() + pa::Vec3(0.0f, 0.5f, 0.5f);
        EXPECT_FLOAT_EQ(hits[0]->position().y, expected.y);
        EXPECT_FLOAT_EQ(hits[0]->position().z, expected.z);
        // Only twenty slots exist, so the counts 21 and 23 are checked up to slot 20.
        for (int n = 1; n <= std::min(c.stacked, burger::kStackSlots); ++n) {
            // True for the top slot alone, and only if the count dropped. With 5 stacked and 4
            // after, slot 5 is hidden and 1 to 4 stay active; with 21 before and after, none is
            // hidden.
            const bool knocked = c.after < c.stacked && n == c.stacked;
            EXPECT_EQ(slot(n)->activeSelf(), !knocked) << "slot " << n;
        }
    }
}

// The count, not the slot's content, decides where the next layer goes. After the hit the count is
// 4 and slot 5 still points at the hidden layer; the next pickup overwrites that slot and brings
// the count back to 5, without showing the old layer again.
TEST_F(BurgerPlayerTest, KnockedLayerStaysHiddenInItsSlotUntilReplaced) {
    takeMeat(5);
    pa::GameObject* knocked = slot(5);
    touch("Obstacle");
    EXPECT_EQ(slot(5), knocked);
    EXPECT_FALSE(knocked->activeSelf());
    take(kTomato);
    EXPECT_NE(slot(5), knocked);
    EXPECT_TRUE(slot(5)->activeSelf());
    EXPECT_FALSE(knocked->activeSelf());
    EXPECT_EQ(count(), 5);
}

// The cases sit on both edges of each size band: 0 to 3 small, 4 to 7 medium, 8 to 11 big, 12 and
// up huge. 20 and 21 also cover the last slot for the top bun and the first count without one.
TEST_F(BurgerPlayerTest, FinishNamesTheSizeSavesTheLevelAndTopsTheBurger) {
    const struct {
        int stacked;
        const char* verdict;
    } cases[] = {{0, "A small size burger"},    {3, "A small size burger"},
                 {4, "A medium size burger!"},  {7, "A medium size burger!"},
                 {8, "A big size burger!!"},    {11, "A big size burger!!"},
                 {12, "A huge size burger!!!"}, {20, "A huge size burger!!!"},
                 {21, "A huge size burger!!!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("stacked " + std::to_string(c.stacked));
        reload();
        takeMeat(c.stacked);
        touch("Finish");

        EXPECT_EQ(fx_.scene().find("Canvas/Win/FinishText")->get<pa::UiText>()->text, c.verdict);
        EXPECT_TRUE(obj("WinEffect").activeSelf());
        EXPECT_TRUE(obj("Canvas/Win").activeSelf());
        // The finish freezes the game, so later frames run with a time scale of zero.
        EXPECT_EQ(fx_.engine().timeScale(), 0.0f);
        // reload() saved level 3, so the finish stores the next one.
        EXPECT_EQ(fx_.engine().save().getInt("level", 0), 4);
        // The reported score is the full count, including pickups past the stack: 21 for the last
        // case.
        pa::test::expectLastFinished(fx_.engine(), true, static_cast<float>(c.stacked));

        // The top bun goes on the next free slot, 4.6 above the player on a full stack.
        auto buns = fx_.scene().findAllNamed("TopBun");
        // Over 20 there is no slot left for a bun, so the checks on its place are skipped.
        if (c.stacked > burger::kStackSlots) {
            EXPECT_TRUE(buns.empty());
            continue;
        }
        ASSERT_EQ(buns.size(), 1u);
        // The count doubles as the zero-based index of the next free slot: 5 layers fill heights 0
        // to 4, so the bun goes to layerHeight(5) = 1.6. On a full stack it uses index 20, one
        // past the last ingredient.
        const float slotY = player_->position().y + burger::layerHeight(c.stacked);
        EXPECT_EQ(buns[0]->position().y, slotY);
        if (c.stacked == burger::kStackSlots) {
            EXPECT_EQ(burger::layerHeight(c.stacked), 4.6f);
        }
        // On start the bun drops by its own shift and joins the stack, also while frozen.
        fx_.frames(1);
        EXPECT_FLOAT_EQ(buns[0]->position().y, slotY - 1.2f);
        EXPECT_EQ(buns[0]->parent(), &obj("Player/Holder"));
    }
}

TEST_F(BurgerPlayerTest, SteersInTheLaneBeforeBeginAndRunsOnlyAfter) {
    auto* stick = obj("Canvas/Stick").get<pa::Joystick>();
    const pa::Vec3 start = player_->position();
    stick->setAxes({1.0f, 0.0f});
    // 6 frames of 1/60 s at 10 units a second move the player 1.0, from x 0.5 to 1.5, still short
    // of the lane edge at 1.7.
    fx_.frames(6);
    // Six frames at full tilt: 10 units a second, before begin, and no forward run yet.
    EXPECT_NEAR(player_->position().x, start.x + 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(player_->position().z, start.z);
    // Another half second would add 5 units, so x ends on the edge exactly.
    fx_.frames(30);
    EXPECT_FLOAT_EQ(player_->position().x, 1.7f);
    EXPECT_EQ(obj("Canvas/LevelText").get<pa::UiText>()->text, "Level 3");

    stick->setAxes({-1.0f, 0.0f});
    fx_.seconds(1.0f);
    EXPECT_FLOAT_EQ(player_->position().x, -1.7f);
    // Centred before begin, since a tilted stick would add to the movement measured next.
    stick->setAxes({0.0f, 0.0f});
    script_->begin();
    EXPECT_TRUE(script_->began);
    EXPECT_FALSE(obj("Canvas/Begin").activeSelf());
    fx_.seconds(1.0f);
    // The run covers 8 units a second. The tolerance is a little more than one frame of it, 8 / 60
    // = 0.133.
    EXPECT_NEAR(player_->position().z, start.z + 8.0f, 0.17f);
    EXPECT_FLOAT_EQ(player_->position().y, start.y);
}

TEST_F(BurgerPlayerTest, SteeringStepIsAxisTimesSpeedTimesFrameTime) {
    auto* stick = obj("Canvas/Stick").get<pa::Joystick>();
    // Tilts at which (axis x 10) x dt and axis x (10 x dt) round to different floats.
    stick->setAxes({0.7f, -0.35f});
    // Read back from the stick, so the expected step is built from the same values the script
    // sees.
    const float h = stick->horizontal(), v = stick->vertical();
    const float dt = 1.0f / 60.0f;
    // Guards the test's own premise: if both groupings rounded alike for these tilts, the exact
    // comparisons below could not tell them apart.
    ASSERT_NE(h * 10.0f * dt, h * (10.0f * dt));
    ASSERT_NE(v * 10.0f * dt, v * (10.0f * dt));
    fx_.frames(1);
    // desiredPos holds the step of the last frame, not a place in the world. The stick's vertical
    // axis goes into z, and y stays 0.
    const pa::Vec3 step = field<pa::Vec3>("desiredPos");
    EXPECT_EQ(step.x, h * 10.0f * dt);
    EXPECT_EQ(step.y, 0.0f);
    EXPECT_EQ(step.z, v * 10.0f * dt);
}

TEST_F(BurgerPlayerTest, DoneStopsSteeringAndTheRunWhileTheLaneStillHolds) {
    const struct {
        bool done;
        bool began;
        // Full forward tilt gives 10 and the run adds 8, hence 18 with both. With done set,
        // neither moves the player, even after begin().
        float forward;  // expected z travelled in one second
    } cases[] = {
        {false, false, 10.0f}, {false, true, 18.0f}, {true, false, 0.0f}, {true, true, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("done ") + (c.done ? "1" : "0") + " began " +
                     (c.began ? "1" : "0"));
        reload();
        script_->done = c.done;
        if (c.began) script_->begin();
        // Off the lane: the clamp pulls the player back whether or not it may move.
        player_->setPosition({3.0f, 0.25f, 3.0f});
        obj("Canvas/Stick").get<pa::Joystick>()->setAxes({0.0f, 1.0f});
        fx_.seconds(1.0f);
        EXPECT_FLOAT_EQ(player_->position().x, 1.7f);
        EXPECT_FLOAT_EQ(player_->position().y, 0.25f);
        EXPECT_NEAR(player_->position().z, 3.0f + c.forward, 0.17f);
    }
}

TEST_F(BurgerPlayerTest, StartReadsTheLevelAndReportsIt) {
    EXPECT_EQ(field<int>("level"), 3);
    EXPECT_EQ(fx_.engine().timeScale(), 1.0f);
    // Takes the newest event, so this also requires that nothing else is reported after the level
    // start during the first frame.
    const auto& last = fx_.engine().analytics().events().back();
    EXPECT_EQ(last.kind, "levelStarted");
    EXPECT_EQ(last.text, std::optional<std::string>("3"));
}

}  // namespace
