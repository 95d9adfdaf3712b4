#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/SoundBoard.h"
#include "platform/core/Error.h"
#include "platform/ui/UiInput.h"
#include "tests/support/EngineFixture.h"

namespace pa {
namespace {

class Goal : public Script {
public:
    static void bind(ScriptBinder<Goal>& b) { b.method("go", &Goal::go); }
    void go() {}
};

// A kinematic ball that a test moves into a coin (tagged "coin") and a wall (untagged).
constexpr const char* kScene = R"({
  "scene": "cues",
  "assets": {"sounds": {
    "coin": {"wave": "square", "from": 900, "to": 1800, "length": 0.1},
    "tap": {"wave": "square", "from": 600, "length": 0.05, "release": 0.04},
    "boom": {"wave": "noise", "from": 400, "to": 60, "length": 0.3, "noise": 0.5, "vibrate": 0.05},
    "fanfare": {"wave": "triangle", "from": 400, "to": 1600, "length": 0.5},
    "sad": {"wave": "saw", "from": 400, "to": 100, "length": 0.5},
    "pop": {"wave": "sine", "from": 600, "to": 1200, "length": 0.08}}},
  "templates": {"spark": {"name": "Spark", "sound": {"spawn": "pop", "show": "tap"}}},
  "objects": [
    {"name": "Ball", "position": [0, 0, -5], "collider": {"shape": "sphere", "radius": 0.5},
     "body": {"type": "kinematic"}, "sound": {"contact": {"coin": "coin"}}},
    {"name": "Coin", "tag": "coin", "position": [0, 0, 0],
     "collider": {"shape": "box", "size": [1, 1, 1], "trigger": true}, "sound": {"hide": "boom"}},
    {"name": "Wall", "position": [0, 0, 5], "collider": {"shape": "box", "size": [1, 1, 1]}},
    {"name": "Goal", "scripts": {"Goal": {}}, "sound": {"win": "fanfare", "loss": "sad"}},
    {"name": "Quiet", "active": false, "sound": {"win": "sad", "show": "tap"}},
    {"name": "Canvas", "canvas": {}, "children": [
      {"name": "Go", "rect": {"size": [200, 100]}, "button": {"target": "Goal", "method": "go"},
       "sound": {"click": "tap"}}]}
  ]})";

class SoundCuesTest : public ::testing::Test {
protected:
    SoundCuesTest() : fx([](ScriptRegistry& r) { r.add<Goal>("Goal"); }) {
        fx.loadSceneText("cues", kScene);
    }
    const SoundBoard& board() { return fx.engine().sounds(); }
    GameObject& object(const char* name) { return *fx.scene().find(name); }
    test::EngineFixture fx;
};

// Loading plays nothing, though every object with a cue was shown by it.
TEST_F(SoundCuesTest, LoadIsSilentAndHideShowPlayTheirCues) {
    fx.frames(2);
    EXPECT_EQ(board().played(), 0u);
    object("Coin").hide();
    EXPECT_EQ(board().played(), 1u);
    EXPECT_EQ(board().last(), "boom");
    object("Quiet").show();
    EXPECT_EQ(board().last(), "tap");
    // Hidden through its parent counts as hidden.
    object("Canvas").hide();
    EXPECT_EQ(board().played(), 2u);
}

// A contact begin with an object of the cue's tag plays once; staying, or touching an
// untagged object, plays nothing more.
TEST_F(SoundCuesTest, ContactBeginWithTheTagPlaysOnce) {
    object("Ball").setPosition({0, 0, 0});
    fx.frames(10);
    EXPECT_EQ(board().played(), 1u);
    EXPECT_EQ(board().last(), "coin");
    object("Ball").setPosition({0, 0, 5});
    fx.frames(10);
    EXPECT_EQ(board().played(), 1u);
}

TEST_F(SoundCuesTest, ClickPlaysTheButtonsCue) {
    fx.engine().ui().queueClick(*findButton(fx.scene(), "go"));
    fx.frames(1);
    EXPECT_EQ(board().played(), 1u);
    EXPECT_EQ(board().last(), "tap");
}

// The level's end plays the shown objects' win or loss cue; a hidden one stays quiet.
TEST_F(SoundCuesTest, WonAndLostLevelsPlayTheirCues) {
    fx.engine().levelFinished(true, 3.0f);
    EXPECT_EQ(board().played(), 1u);
    EXPECT_EQ(board().last(), "fanfare");
    fx.engine().levelFinished(false, 0.0f);
    EXPECT_EQ(board().last(), "sad");
    EXPECT_EQ(board().played(), 2u);
}

// A spawned copy plays its spawn cue when it appears, its show cue when shown again.
TEST_F(SoundCuesTest, SpawnThenShowAgain) {
    GameObject& spark =
        fx.engine().spawn(*fx.scene().findTemplate("spark"), {}, identityRotation());
    EXPECT_EQ(board().last(), "pop");
    spark.hide();
    spark.show();
    EXPECT_EQ(board().last(), "tap");
    EXPECT_EQ(board().played(), 2u);
}

struct CountingVibrator : Vibrator {
    void vibrate(float seconds) override { felt.push_back(seconds); }
    std::vector<float> felt;
};

// An effect that names a vibration hands it to the player's vibrator as it plays; the
// others play without one.
TEST_F(SoundCuesTest, EffectWithAVibrationBuzzes) {
    CountingVibrator vibrator;
    fx.engine().sounds().attachVibrator(&vibrator);
    fx.frames(2);
    object("Quiet").show();
    object("Coin").hide();
    fx.engine().sounds().attachVibrator(nullptr);
    ASSERT_EQ(vibrator.felt.size(), 1u);
    EXPECT_FLOAT_EQ(vibrator.felt[0], 0.05f);
}

// A bad parameter stops the load with the file, the sound and the field.
TEST(SoundAssets, BadParametersAreLocatedErrors) {
    const struct {
        const char* sound;
        const char* error;
    } cases[] = {
        {R"({"wave": "organ"})", "cues.json: assets/sounds/s/wave: wave is square, saw"},
        {R"({"from": 5})", "assets/sounds/s/from: from is in [20, 20000]"},
        {R"({"length": 0})", "assets/sounds/s/length: length is in"},
        {R"({"length": 0.1, "attack": 0.08, "release": 0.05})",
         "assets/sounds/s: attack + release"},
        {R"({"length": 0.1, "attack": 0.2})", "assets/sounds/s: attack + release (0.2 s)"},
        {R"({"volume": 1.5})", "assets/sounds/s/volume: volume is in [0, 1]"},
        {R"({"pitch": 440})", "pitch"},
        {R"({"vibrate": 3})", "assets/sounds/s/vibrate: vibrate is in [0, 0.5]"},
    };
    for (const auto& c : cases) {
        test::EngineFixture fx;
        const std::string scene =
            std::string(R"({"scene": "cues", "assets": {"sounds": {"s": )") + c.sound + "}}}";
        try {
            fx.loadSceneText("cues", scene);
            ADD_FAILURE() << c.sound << " loaded";
        } catch (const EngineError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
    test::EngineFixture fx;
    EXPECT_THROW(fx.loadSceneText("cues", R"({"scene": "cues", "objects": [
        {"name": "A", "sound": {"hide": "nothing"}}]})"),
                 EngineError);
}

}  // namespace
}  // namespace pa
