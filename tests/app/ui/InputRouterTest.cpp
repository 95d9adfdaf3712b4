#include <gtest/gtest.h>

#include "app/ui/InputRouter.h"
#include "platform/core/Script.h"
#include "platform/core/ScriptRegistry.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiInput.h"
#include "tests/app/support/SdlEvents.h"
#include "tests/support/EngineFixture.h"

namespace app {
namespace {

class clicker : public pa::Script {
public:
    static void bind(pa::ScriptBinder<clicker>& b) {
        b.method("go", &clicker::go);
        b.method("hold", &clicker::hold);
        b.method("letGo", &clicker::letGo);
    }
    void go() { ++clicks; }
    void hold() { held = true; }
    void letGo() { held = false; }
    int clicks = 0;
    bool held = false;
};

// A full-screen joystick of radius 75 screen points; a 400 x 160 button at the bottom and
// a hold button at the top. On a 540 x 960 window the canvas shows at half scale.
const char* const kScene = R"({
  "scene": "input",
  "objects": [
    {"name": "Player", "scripts": {"clicker": {}}},
    {"name": "Canvas", "canvas": {}, "children": [
      {"name": "Stick", "position": [540, 960, 0], "rect": {"size": [1080, 1920]}, "joystick": {"radius": 75}},
      {"name": "Hold", "position": [540, 1700, 0], "rect": {"size": [200, 200]},
       "button": {"target": "Player", "method": "hold", "release": "letGo"}},
      {"name": "Go", "position": [540, 200, 0], "rect": {"size": [400, 160]},
       "button": {"target": "Player", "method": "go"}}]}
  ]
})";

using test::finger;
using test::key;
using test::mouse;

class InputRouterTest : public ::testing::Test {
protected:
    InputRouterTest()
        : f([](pa::ScriptRegistry& r) { r.add<clicker>("clicker"); }), router(f.engine()) {
        f.loadSceneText("input", kScene);
        router.setWindowSize({540, 960});
    }
    pa::Joystick& stick() { return *pa::findJoystick(f.scene()); }
    void expectAxes(float h, float v) {
        EXPECT_NEAR(stick().horizontal(), h, 1e-4f);
        EXPECT_NEAR(stick().vertical(), v, 1e-4f);
    }

    pa::test::EngineFixture f;
    InputRouter router;
};

// Axes follow the drag from where the press started, in window points, y up, full at the
// radius; release sets them back to zero.
TEST_F(InputRouterTest, MouseDragGivesTheJoystickAxes) {
    router.handle(mouse(SDL_MOUSEBUTTONDOWN, 270, 400));
    ASSERT_TRUE(stick().held());
    EXPECT_EQ(stick().origin(), pa::Vec2(270, 560));
    expectAxes(0, 0);
    router.handle(mouse(SDL_MOUSEMOTION, 270 + 75, 400));
    expectAxes(1, 0);
    // SDL's y grows downwards; the stick's grows upwards.
    router.handle(mouse(SDL_MOUSEMOTION, 270, 400 - 75));
    expectAxes(0, 1);
    router.handle(mouse(SDL_MOUSEMOTION, 270 + 300, 400 + 300));
    expectAxes(0.70711f, -0.70711f);
    router.handle(mouse(SDL_MOUSEBUTTONUP, 270 + 300, 400 + 300));
    EXPECT_FALSE(stick().held());
    expectAxes(0, 0);
    // Moving the mouse with no button down does nothing.
    router.handle(mouse(SDL_MOUSEMOTION, 100, 100));
    EXPECT_FALSE(stick().held());
}

// A press on a button clicks it on release and never starts the stick.
TEST_F(InputRouterTest, PressOnAButtonClicksIt) {
    router.handle(mouse(SDL_MOUSEBUTTONDOWN, 270, 860));
    router.handle(mouse(SDL_MOUSEMOTION, 300, 850));
    EXPECT_FALSE(stick().held());
    router.handle(mouse(SDL_MOUSEBUTTONUP, 300, 850));
    f.frames(1);
    EXPECT_EQ(f.scene().find("Player")->script<clicker>()->clicks, 1);
}

// Touches drive the stick by finger; SDL's mouse copies of touches are ignored, and a
// second finger does not take the stick from the first.
TEST_F(InputRouterTest, TouchDrivesTheStickOncePerPress) {
    router.handle(mouse(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(stick().held());
    router.handle(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    router.handle(finger(SDL_FINGERDOWN, 8, 0.2f, 0.2f));
    router.handle(finger(SDL_FINGERMOTION, 8, 0.9f, 0.2f));
    expectAxes(0, 0);
    router.handle(finger(SDL_FINGERMOTION, 7, 0.5f - 75.0f / 540.0f, 0.5f));
    expectAxes(-1, 0);
    router.handle(finger(SDL_FINGERUP, 8, 0.9f, 0.2f));
    EXPECT_TRUE(stick().held());
    router.handle(finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    EXPECT_FALSE(stick().held());
}

// Arrow keys set the axes while no press holds the stick; keys reach the key state by
// name; letting go of everything (focus lost) releases stick and keys.
TEST_F(InputRouterTest, ArrowKeysAndKeyNames) {
    router.handle(key(SDL_KEYDOWN, SDLK_RIGHT));
    router.handle(key(SDL_KEYDOWN, SDLK_UP));
    router.handle(key(SDL_KEYDOWN, SDLK_SPACE));
    router.handle(key(SDL_KEYDOWN, SDLK_s));
    router.applyArrowKeys();
    expectAxes(0.70711f, 0.70711f);
    EXPECT_TRUE(f.engine().keys().held("space"));
    EXPECT_TRUE(f.engine().keys().pressed("space"));
    EXPECT_TRUE(f.engine().keys().held("s"));
    EXPECT_TRUE(f.engine().keys().held("right"));
    router.handle(key(SDL_KEYUP, SDLK_UP));
    router.applyArrowKeys();
    expectAxes(1, 0);

    // A held press wins over the arrows.
    router.handle(mouse(SDL_MOUSEBUTTONDOWN, 270, 480));
    router.handle(mouse(SDL_MOUSEMOTION, 270, 480 + 75));
    router.applyArrowKeys();
    expectAxes(0, -1);

    router.releaseAll();
    EXPECT_FALSE(stick().held());
    expectAxes(0, 0);
    EXPECT_TRUE(f.engine().keys().heldKeys().empty());
    router.applyArrowKeys();
    expectAxes(0, 0);
}

// Keyboard-only play: Return clicks the first shown button; Tab focuses buttons in turn
// and Return then clicks the focused one; a hidden button is skipped.
TEST_F(InputRouterTest, KeyboardReachesTheButtons) {
    auto clicks = [&] { return f.scene().find("Player")->script<clicker>()->clicks; };
    EXPECT_EQ(router.focusedButton(), nullptr);
    router.handle(key(SDL_KEYDOWN, SDLK_RETURN));
    f.frames(1);
    EXPECT_EQ(clicks(), 1);
    router.handle(key(SDL_KEYDOWN, SDLK_TAB));
    ASSERT_NE(router.focusedButton(), nullptr);
    EXPECT_EQ(router.focusedButton()->object().name(), "Go");
    f.scene().find("Canvas/Go")->hide();
    EXPECT_EQ(router.focusedButton(), nullptr);
    router.handle(key(SDL_KEYDOWN, SDLK_RETURN));
    f.frames(1);
    EXPECT_EQ(clicks(), 1);
}

// A hold button is held from the press to the release, wherever the release is; the
// keyboard never reaches it (Return above clicked "Go", though "Hold" comes first).
TEST_F(InputRouterTest, MouseHoldsAHoldButtonUntilReleased) {
    auto* player = f.scene().find("Player")->script<clicker>();
    router.handle(mouse(SDL_MOUSEBUTTONDOWN, 270, 110));
    f.frames(1);
    EXPECT_TRUE(player->held);
    router.handle(mouse(SDL_MOUSEMOTION, 270, 700));
    router.handle(mouse(SDL_MOUSEBUTTONUP, 270, 700));
    f.frames(1);
    EXPECT_FALSE(player->held);
    EXPECT_EQ(player->clicks, 0);
    expectAxes(0, 0);
}

TEST(KeyName, NamesTheGamesKeys) {
    EXPECT_EQ(keyName(SDLK_SPACE), "space");
    EXPECT_EQ(keyName(SDLK_w), "w");
    EXPECT_EQ(keyName(SDLK_LEFT), "left");
    EXPECT_EQ(keyName(SDLK_DOWN), "down");
    EXPECT_EQ(keyName(SDLK_F5), std::nullopt);
}

}  // namespace
}  // namespace app
