#include "app/FirstPlayHint.h"

#include <gtest/gtest.h>

#include "app/PlayerSettings.h"
#include "platform/save/SaveStore.h"
#include "tests/support/EngineFixture.h"

namespace app {
namespace {

// A level with the hint as the shared HUD places it: hidden, with a hand for the stick.
std::string levelWithHint(const std::string& name) {
    return R"({"scene": ")" + name +
           R"(", "objects": [{"name": "Canvas", "canvas": {}, "children": [
      {"name": "Hint", "tag": "hint", "active": false, "position": [540, 655, 0],
       "text": {"text": "Drag to steer"},
       "children": [{"name": "Hand", "tag": "drag", "position": [0, 260, 0]}]}]}]})";
}

TEST(FirstPlayHint, ShowsUntilTheFirstInputOnAGamesFirstPlaysOnly) {
    pa::test::EngineFixture fx;
    PlayerSettings settings(fx.dataDir());
    FirstPlayHint hint(settings);
    auto play = [&](const std::string& scene) {
        fx.loadSceneText(scene, levelWithHint(scene));
        hint.sceneInstalled(fx.scene());
        return hint.showing();
    };

    ASSERT_TRUE(play("dash1"));
    EXPECT_EQ(hint.hint(), fx.scene().find("Canvas/Hint"));
    EXPECT_EQ(hint.hand(), fx.scene().find("Canvas/Hint/Hand"));
    hint.animate(0.4f);
    EXPECT_NE(hint.handOffset(), pa::Vec2(0.0f));
    // Drawn over the canvas, never shown in the scene the game and its replays see.
    EXPECT_FALSE(fx.scene().find("Canvas/Hint")->activeSelf());
    EXPECT_EQ(fx.scene().find("Canvas/Hint/Hand")->localPosition(), pa::Vec3(0, 260, 0));
    // The first touch of the level takes it away.
    hint.input();
    EXPECT_FALSE(hint.showing());
    EXPECT_EQ(hint.hint(), nullptr);

    // Plays two and three show it again, in any scene of the game; the fourth does not.
    EXPECT_TRUE(play("dash2"));
    EXPECT_TRUE(play("dash1"));
    EXPECT_FALSE(play("dash2"));
    // Another game starts its own count; a new launch remembers both.
    EXPECT_TRUE(play("race"));
    PlayerSettings again(fx.dataDir());
    EXPECT_EQ(again.hintedPlays("dash"), kHintPlays);
    EXPECT_EQ(again.hintedPlays("race"), 1);
    EXPECT_EQ(again.takeProblem(), "");
    EXPECT_TRUE(fx.engine().saveStore().entries().empty());
}

TEST(FirstPlayHint, AGameIsItsScenesNameWithoutTrailingDigits) {
    const std::pair<const char*, const char*> cases[] = {
        {"burger2", "burger"}, {"fabric0", "fabric"}, {"fish", "fish"}, {"cs", "cs"}, {"42", "42"}};
    for (const auto& [scene, game] : cases)
        EXPECT_EQ(gameOfScene(scene), game) << scene;
}

}  // namespace
}  // namespace app
