#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "app/GameIndex.h"
#include "app/PlayerSession.h"
#include "platform/audio/SoundBoard.h"
#include "platform/engine/Engine.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiInput.h"
#include "tests/app/support/OffscreenWindow.h"
#include "tests/app/support/SdlEvents.h"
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

SDL_Event keyDown(SDL_Keycode sym) {
    return test::key(SDL_KEYDOWN, sym);
}

SDL_Event press(int x, int y) {
    return test::mouse(SDL_MOUSEBUTTONDOWN, x, y);
}

class PlayerSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No test plays through a real sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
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
    session->handle(keyDown(SDLK_ESCAPE));
    ASSERT_TRUE(session->paused());
    session->step(1.0f / 60);
    session->step(1.0f / 60);
    EXPECT_EQ(frames(), before);
    EXPECT_EQ(f.engine().timeScale(), 0.5f);
    session->handle(keyDown(SDLK_ESCAPE));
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

// Under SDL's dummy audio driver the device opens and its callback drains the mixer; a
// click's cue reaches the mixer; the menu and the `m` key silence it.
TEST_F(PlayerSessionTest, SoundPlaysThroughTheDummyDriverUntilPausedOrMuted) {
    ASSERT_NE(session->audio(), nullptr);
    ASSERT_TRUE(session->audio()->open()) << session->audio()->error();
    pa::Mixer& mixer = session->audio()->mixer();
    f.load("burger1");
    f.engine().ui().queueClick(*pa::findButton(f.scene(), "begin"));
    session->step(1.0f / 60);
    EXPECT_EQ(f.engine().sounds().last(), "tap");
    EXPECT_EQ(mixer.held(), 1u);
    EXPECT_FALSE(mixer.silenced());
    // The callback runs on its own thread: the tap is done within a second or so.
    for (int i = 0; i < 200 && mixer.held() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        mixer.collect();
    }
    EXPECT_EQ(mixer.held(), 0u);

    session->handle(keyDown(SDLK_ESCAPE));
    session->step(1.0f / 60);
    EXPECT_TRUE(mixer.silenced());
    session->handle(keyDown(SDLK_ESCAPE));
    session->handle(keyDown(SDLK_m));
    session->step(1.0f / 60);
    EXPECT_TRUE(session->muted());
    EXPECT_TRUE(mixer.silenced());
    EXPECT_FALSE(f.engine().keys().held("m"));
    session->handle(keyDown(SDLK_m));
    session->step(1.0f / 60);
    EXPECT_FALSE(mixer.silenced());
}

// Muted in one launch, muted in the next; the game's own save store never sees it.
TEST_F(PlayerSessionTest, MuteIsKeptAcrossTwoLaunches) {
    EXPECT_FALSE(session->muted());
    session->handle(keyDown(SDLK_m));
    session.reset();
    session = std::make_unique<PlayerSession>(f.engine(), *window);
    EXPECT_TRUE(session->muted());
    EXPECT_TRUE(f.engine().saveStore().entries().empty());
    session->setMuted(false);
    session.reset();
    session = std::make_unique<PlayerSession>(f.engine(), *window);
    EXPECT_FALSE(session->muted());
}

// With --watch, an edit to the running scene's file reloads it where the game is; an edit
// that breaks it keeps the running scene and shows the error until the file is mended.
TEST_F(PlayerSessionTest, WatchedSceneReloadsOnAnEditAndKeepsRunningOnABrokenOne) {
    const std::filesystem::path file = f.engine().loader().scenesDir() / "paused.json";
    session->watchScenes();
    f.engine().saveStore().setInt("level", 4);
    // The watcher takes the scene at its first look, and then sees edits.
    session->step(0.3f);
    std::string edited = kScene;
    edited.replace(edited.find("\"Camera\""), 8, "\"Camera2\"");
    std::ofstream(file) << edited;
    session->step(0.3f);
    EXPECT_NE(f.scene().find("Camera2"), nullptr);
    EXPECT_EQ(f.engine().saveStore().getInt("level", 0), 4);

    std::ofstream(file)
        << R"({"scene": "paused", "objects": [{"name": "A", "mesh": "nosuchmesh"}]})";
    session->step(0.3f);
    EXPECT_NE(f.scene().find("Camera2"), nullptr);
    ASSERT_EQ(session->banner().size(), 1u);
    EXPECT_NE(session->banner().messages().back().find("nosuchmesh"), std::string::npos);

    std::ofstream(file) << kScene;
    session->step(0.3f);
    EXPECT_NE(f.scene().find("Camera"), nullptr);
    EXPECT_TRUE(session->banner().empty());
}

}  // namespace
}  // namespace app
