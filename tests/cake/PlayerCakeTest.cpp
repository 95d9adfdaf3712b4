// The cake's rules on a small scene: the layer display, obstacles, the decorations on the
// highest shown of layers 10 to 7, the finish, steering and the run with the camera rig,
// and `next` on the shipped scenes. Contacts are handed straight to the runner (the .play
// scenarios run them through physics).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "cake/CakeRules.h"
#include "cake/CakeScripts.h"
#include "cake/playerCake.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/GameObject.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Joystick.h"
#include "shell/ShellScripts.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Events.h"
#include "tests/support/NextScene.h"
#include "tests/support/RunnerTest.h"
#include "tests/support/Shown.h"

namespace {

// The game's scripts and the shell's its scenes use (the follow camera).
void registerScripts(pa::ScriptRegistry& r) {
    shell::registerShellScripts(r);
    cake::registerCakeScripts(r);
}

// The runner's references by their scene names: cake ... cake10 on Layer1 ... Layer10, the
// decoration slots of layers 7 to 10 on each layer's Straw1 ... Straw8 and Kiwi1 ... Kiwi4.
std::string runnerFields() {
    std::string f;
    for (int i = 1; i <= cake::kLayers; ++i)
        f += "\"cake" + (i == 1 ? std::string() : std::to_string(i)) + "\": \"Player/Layer" +
             std::to_string(i) + "\", ";
    const struct {
        const char* field;
        const char* object;
        int count;
    } kinds[] = {{"straw", "Straw", cake::kStrawSlots}, {"kiwi", "Kiwi", cake::kKiwiSlots}};
    for (int layer = cake::kFirstDecoratedLayer; layer <= cake::kLayers; ++layer)
        for (const auto& k : kinds)
            for (int j = 1; j <= k.count; ++j)
                f += "\"cake" + std::to_string(layer) + k.field +
                     (j == 1 ? std::string() : std::to_string(j)) + "\": \"Player/Layer" +
                     std::to_string(layer) + "/" + k.object + std::to_string(j) + "\", ";
    return f;
}

// The layers start shown, so that the start's bare cake is the script's doing.
std::string sceneText() {
    return R"({
  "scene": "caketest",
  "objects": [
    {"name": "Good", "tag": "good"}, {"name": "Straw", "tag": "straw"},
    {"name": "Kiwi", "tag": "kiwi"}, {"name": "Obstacle", "tag": "obstacle"},
    {"name": "Finish", "tag": "finish"}, {"name": "FinishEffect", "active": false},
    {"name": "Player", "tag": "Player", "position": [0, 0, 2],
     "scripts": {"playerCake": {)" +
           runnerFields() + R"("beginButton": "Canvas/Begin",
       "finishButton": "Canvas/FinishScreen", "finishPar": "FinishEffect",
       "joystick": "Canvas/Stick"}},
     "children": [
       {"name": "Layer{i}", "repeat": {"count": 6}},
       {"name": "Layer{i}", "children": [
         {"name": "Straw{i}", "active": false, "repeat": {"count": 8}},
         {"name": "Kiwi{i}", "active": false, "repeat": {"count": 4}}],
        "repeat": {"count": 4, "start": 7}}
     ]},
    {"name": "Rig", "position": [0, 5, -4], "scripts": {"cameraFlower": {}}},
    {"name": "Canvas", "canvas": {}, "children": [
      {"name": "Stick", "joystick": {"radius": 150}},
      {"name": "Begin", "button": {"target": "Player", "method": "begin"}},
      {"name": "FinishScreen", "active": false}
    ]}
  ]
})";
}

class PlayerCakeTest : public pa::test::RunnerTest<playerCake> {
protected:
    PlayerCakeTest() : RunnerTest(registerScripts, "caketest", sceneText()) { reload(); }

    // A fresh scene at level 3, past its first frame.
    void reload() { RunnerTest::reload(3); }

    void touch(const std::string& name, int times = 1) {
        for (int k = 0; k < times; ++k)
            RunnerTest::touch(name);
    }
    // How many layers show, after checking that they are the bottom ones.
    int layersShown() {
        return pa::test::leadingShown(fx_.scene(), "Player/Layer", cake::kLayers, "layer");
    }
    // One layer's slots of one kind ("Straw", "Kiwi"): "x" shown, "." hidden.
    std::string slots(int layer, const std::string& kind) {
        const int count = kind == "Straw" ? cake::kStrawSlots : cake::kKiwiSlots;
        return pa::test::shownMarks(fx_.scene(),
                                    "Player/Layer" + std::to_string(layer) + "/" + kind, count);
    }
    std::string allStraws() {
        std::string s;
        for (int layer = cake::kFirstDecoratedLayer; layer <= cake::kLayers; ++layer)
            s += (layer > cake::kFirstDecoratedLayer ? " " : "") + slots(layer, "Straw");
        return s;
    }

    playerCake*& cake_ = script_;
};

TEST_F(PlayerCakeTest, StartsBareAtTheLevelRead) {
    EXPECT_EQ(layersShown(), 0);
    EXPECT_EQ(cake_->cakeCount, 0);
    EXPECT_EQ(cake_->level, 3);
    EXPECT_EQ(fx_.engine().timeScale(), 1.0f);
    const auto& last = fx_.engine().analytics().events().back();
    EXPECT_EQ(last.kind, "levelStarted");
    EXPECT_EQ(last.text, std::optional<std::string>("3"));
}

TEST_F(PlayerCakeTest, LayersPastTenCountWithTheDisplayFullAndObstaclesTakeTwo) {
    for (int i = 1; i <= 10; ++i) {
        touch("Good");
        EXPECT_EQ(layersShown(), i);
    }
    EXPECT_FALSE(obj("Good").activeSelf());
    touch("Good");
    EXPECT_EQ(cake_->cakeCount, 11);
    EXPECT_EQ(layersShown(), 10);
    touch("Obstacle");
    EXPECT_EQ(cake_->cakeCount, 9);
    EXPECT_EQ(layersShown(), 9);
    // The obstacle stays on the track.
    EXPECT_TRUE(obj("Obstacle").activeSelf());
    // The finish scores the count, saves the next level and freezes the run.
    touch("Good", 3);
    touch("Finish");
    EXPECT_TRUE(obj("Canvas/FinishScreen").activeSelf());
    EXPECT_TRUE(obj("FinishEffect").activeSelf());
    EXPECT_EQ(fx_.engine().timeScale(), 0.0f);
    EXPECT_EQ(fx_.engine().save().getInt("level", 0), 4);
    pa::test::expectLastFinished(fx_.engine(), true, 12.0f);
}

TEST_F(PlayerCakeTest, ObstacleAtOneLayerKeepsItShownUntilTheNextChange) {
    touch("Good");
    touch("Obstacle");
    EXPECT_EQ(cake_->cakeCount, -1);
    EXPECT_EQ(layersShown(), 1);
    fx_.frames(1);
    EXPECT_EQ(cake_->cakeCount, 0);
    EXPECT_EQ(layersShown(), 1);
    touch("Good");
    EXPECT_EQ(cake_->cakeCount, 1);
    EXPECT_EQ(layersShown(), 1);
    // From two layers an obstacle empties the cake.
    touch("Good");
    touch("Obstacle");
    EXPECT_EQ(layersShown(), 0);
}

TEST_F(PlayerCakeTest, DecorationsGoToTheHighestShownLayerInTheSlotOfTheirRunningNumber) {
    const struct {
        const char* what;
        int strawsBefore;
        int goods;
        int strawsAfter;
        const char* shown;  // straw slots of layers 7, 8, 9 and 10
    } cases[] = {
        {"below layer seven", 3, 6, 2, "........ ........ ........ ........"},
        {"the fourth, once layer seven shows", 3, 7, 1, "...x.... ........ ........ ........"},
        {"on layer ten", 0, 12, 2, "........ ........ ........ xx......"},
        {"a ninth shows nothing", 0, 7, 9, "xxxxxxxx ........ ........ ........"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reload();
        touch("Straw", c.strawsBefore);
        touch("Good", c.goods);
        touch("Straw", c.strawsAfter);
        EXPECT_EQ(cake_->strawCount, c.strawsBefore + c.strawsAfter);
        EXPECT_EQ(allStraws(), c.shown);
        EXPECT_FALSE(obj("Straw").activeSelf());
    }
    reload();
    touch("Good", 7);
    // Kiwis the same way, four slots a layer.
    touch("Kiwi", 3);
    EXPECT_EQ(slots(7, "Kiwi"), "xxx.");
    touch("Good");
    touch("Kiwi", 2);
    EXPECT_EQ(slots(7, "Kiwi"), "xxx.");
    EXPECT_EQ(slots(8, "Kiwi"), "...x");
    EXPECT_EQ(cake_->kiwiCount, 5);
}

TEST_F(PlayerCakeTest, TheFourthStrawAfterThreeOnLayerSevenGoesToLayerEight) {
    touch("Good", 7);
    touch("Straw", 3);
    touch("Good");
    touch("Straw");
    EXPECT_EQ(allStraws(), "xxx..... ...x.... ........ ........");
    // Decorations stay when their layer goes and the target moves back down.
    touch("Obstacle");
    EXPECT_EQ(layersShown(), 6);
    touch("Good");
    touch("Straw");
    EXPECT_EQ(allStraws(), "xxx.x... ...x.... ........ ........");
}

TEST_F(PlayerCakeTest, SteersAtElevenInItsLaneAndRunsWithTheRigOnlyWhileRunning) {
    auto* stick = obj("Canvas/Stick").get<pa::Joystick>();
    pa::GameObject& rig = obj("Rig");
    const struct {
        float from;
        float to;
    } lane[] = {{-5.0f, -1.65f}, {5.0f, 1.65f}, {1.6f, 1.6f}};
    for (const auto& c : lane) {
        player_->setPosition({c.from, 0.0f, 2.0f});
        fx_.frames(1);
        EXPECT_FLOAT_EQ(player_->position().x, c.to) << "from " << c.from;
    }
    // Before begin the stick moves the runner alone.
    stick->setAxes({0.0f, 1.0f});
    fx_.seconds(1.0f);
    EXPECT_NEAR(player_->position().z, 13.0f, 0.19f);
    EXPECT_FLOAT_EQ(rig.position().z, -4.0f);
    // After begin both run at 6.75 a second; the rig does not follow the stick.
    cake_->begin();
    EXPECT_FALSE(obj("Canvas/Begin").activeSelf());
    const float before = player_->position().z;
    fx_.seconds(1.0f);
    EXPECT_NEAR(player_->position().z - before, 6.75f + 11.0f, 0.35f);
    EXPECT_NEAR(rig.position().z, -4.0f + 6.75f, 0.14f);
    EXPECT_FLOAT_EQ(rig.position().x, 0.0f);
    // Done stops the stick, the run and the rig; the lane still holds.
    cake_->done = true;
    player_->setPosition({3.0f, 0.0f, 20.0f});
    const float rigAt = rig.position().z;
    fx_.seconds(1.0f);
    EXPECT_FLOAT_EQ(player_->position().x, 1.65f);
    EXPECT_FLOAT_EQ(player_->position().z, 20.0f);
    EXPECT_FLOAT_EQ(rig.position().z, rigAt);
}

TEST(CakeNext, LoadsTheSceneForTheLevelTheSceneStartedWith) {
    const struct {
        int level;
        std::set<std::string> scenes;
    } cases[] = {{1, {"cake2"}}, {2, {"cake"}}, {3, {"cake", "cake2"}}, {0, {""}}};
    pa::test::EngineFixture fx(registerScripts);
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const std::string loaded = pa::test::sceneAfterNext<playerCake>(fx, "cake", c.level);
        EXPECT_TRUE(c.scenes.count(loaded)) << loaded;
    }
    // From level 3 on both tracks come up.
    std::set<std::string> seen;
    for (int i = 0; i < 32; ++i)
        seen.insert(shell::nextScene(fx.engine(), 3 + i % 4, cake::nextScenes()));
    EXPECT_EQ(seen, (std::set<std::string>{"cake", "cake2"}));
    for (const char* scene : {"cake", "cake2"}) {
        fx.load(scene);
        EXPECT_TRUE(fx.engine().loadWarnings().empty()) << scene;
    }
}

}  // namespace
