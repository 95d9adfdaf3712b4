#include <gtest/gtest.h>

#include <fstream>

#include "app/GameIndex.h"
#include "app/PlayerSession.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiInput.h"
#include "tests/app/support/OffscreenWindow.h"
#include "tests/support/EngineFixture.h"

namespace app {
namespace {

const char* const kScene = R"({
  "scene": "paused",
  "objects": [
    {"name": "Camera", "camera": {}},
    {"name": "Canvas", "canvas": {}, "children": [
      {"name": "Stick", "position": [540, 960, 0], "rect": {"size": [1080, 1920]}, "joystick": {}}]}
  ]
})";

SDL_Event event(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

SDL_Event escape() {
    SDL_Event e = event(SDL_KEYDOWN);
    e.key.keysym.sym = SDLK_ESCAPE;
    return e;
}

SDL_Event press(int x, int y) {
    SDL_Event e = event(SDL_MOUSEBUTTONDOWN);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

class PlayerSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = test::tryOffscreenWindow();
        if (!window) GTEST_SKIP() << "no OpenGL context through SDL's offscreen driver";
        session = std::make_unique<PlayerSession>(f.engine(), *window);
        f.loadSceneText("paused", kScene);
    }
    std::uint64_t frames() { return f.engine().clock().frame; }

    pa::test::EngineFixture f{registerAllScripts};
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<PlayerSession> session;
};

// Esc opens the menu: no engine frame runs until it closes, and the game's time scale
// is left as the game set it.
TEST_F(PlayerSessionTest, EscPausesTheFrameLoopOnly) {
    f.engine().setTimeScale(0.5f);
    session->step(1.0f / 60);
    const auto before = frames();
    session->handle(escape());
    ASSERT_TRUE(session->paused());
    session->step(1.0f / 60);
    session->step(1.0f / 60);
    EXPECT_EQ(frames(), before);
    EXPECT_EQ(f.engine().timeScale(), 0.5f);
    session->handle(escape());
    EXPECT_FALSE(session->paused());
    session->step(1.0f / 60);
    EXPECT_EQ(frames(), before + 1);
}

// Losing focus lets go of the stick and the keys and pauses.
TEST_F(PlayerSessionTest, FocusLossReleasesInputAndPauses) {
    session->handle(press(270, 480));
    SDL_Event space = event(SDL_KEYDOWN);
    space.key.keysym.sym = SDLK_SPACE;
    session->handle(space);
    ASSERT_TRUE(pa::findJoystick(f.scene())->held());
    SDL_Event lost = event(SDL_WINDOWEVENT);
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    session->handle(lost);
    EXPECT_FALSE(pa::findJoystick(f.scene())->held());
    EXPECT_FALSE(f.engine().keys().held("space"));
    EXPECT_TRUE(session->paused());
}

// The corner button opens the menu; that press never reaches the game.
TEST_F(PlayerSessionTest, MenuButtonPausesWithoutTouchingTheGame) {
    session->handle(press(505, 35));
    EXPECT_TRUE(session->paused());
    EXPECT_FALSE(pa::findJoystick(f.scene())->held());
}

// A scene that fails to load, now or at the end of a frame, shows its error and the
// running scene stays.
TEST_F(PlayerSessionTest, BrokenSceneShowsItsErrorAndKeepsTheCurrentOne) {
    EXPECT_FALSE(session->load("nosuchscene"));
    EXPECT_EQ(f.engine().sceneName(), "paused");
    EXPECT_EQ(session->banner().size(), 1u);
    // The same error again is not stacked up.
    EXPECT_FALSE(session->load("nosuchscene"));
    EXPECT_EQ(session->banner().size(), 1u);

    std::ofstream(f.engine().loader().scenesDir() / "broken.json")
        << R"({"scene": "broken", "objects": [{"name": "A", "mesh": "nosuchmesh"}]})";
    f.engine().loadScene("broken");
    session->step(1.0f / 60);
    EXPECT_EQ(f.engine().sceneName(), "paused");
    ASSERT_EQ(session->banner().size(), 2u);
    EXPECT_NE(session->banner().messages().back().find("nosuchmesh"), std::string::npos);
}

// A won level leaves time scale 0; a game entered from the menu starts at 1 (the farm,
// which never sets it, would stay frozen otherwise). A failed entry changes nothing.
TEST_F(PlayerSessionTest, EnteringAGameFromTheMenuStartsItAtTimeScaleOne) {
    f.engine().setTimeScale(0.0f);
    EXPECT_FALSE(session->enter("nosuchscene"));
    EXPECT_EQ(f.engine().timeScale(), 0.0f);
    ASSERT_TRUE(session->enter("fruit"));
    EXPECT_EQ(f.engine().timeScale(), 1.0f);
}

}  // namespace
}  // namespace app
