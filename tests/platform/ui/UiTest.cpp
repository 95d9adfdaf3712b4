#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/ScriptRegistry.h"
#include "platform/input/Keys.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiInput.h"

namespace pa {
namespace {

// Along the drag, nothing in the dead zone (6% of the radius), then the rest of the drag
// to the 1.5th power: halfway past the dead zone gives 0.5^1.5; full at the radius and past it.
TEST(Joystick, AxesFollowTheDragPastADeadZoneAndAreFullAtTheRadius) {
    const struct {
        Vec2 drag;
        Vec2 axes;
    } cases[] = {
        {{0, 0}, {0, 0}},           {{5, 0}, {0, 0}},          {{53, 0}, {0.353553f, 0}},
        {{0, -100}, {0, -1}},       {{300, 0}, {1, 0}},        {{300, 400}, {0.6f, 0.8f}},
        {{-60, 80}, {-0.6f, 0.8f}}, {{0, 30}, {0, 0.129011f}},
    };
    for (const auto& c : cases) {
        Joystick j;
        j.handleRadius = 100;
        j.press(7, {500, 500});
        j.drag(7, Vec2(500, 500) + c.drag);
        EXPECT_NEAR(j.horizontal(), c.axes.x, 1e-5f) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(j.vertical(), c.axes.y, 1e-5f) << c.drag.x << "," << c.drag.y;
    }
}

TEST(Joystick, OnlyThePressThatStartedItMovesItAndReleaseZeroes) {
    Joystick j;
    j.handleRadius = 100;
    j.press(1, {0, 0});
    j.press(2, {900, 900});
    j.drag(2, {950, 900});
    EXPECT_EQ(j.axes(), Vec2(0, 0));
    j.drag(1, {0, 100});
    EXPECT_FLOAT_EQ(j.vertical(), 1.0f);
    // The knob stays under the finger, held at the rim beyond it.
    j.drag(1, {0, 50});
    EXPECT_EQ(j.knob(), Vec2(0, 50));
    j.drag(1, {0, 300});
    EXPECT_EQ(j.knob(), Vec2(0, 100));
    j.release(2);
    EXPECT_TRUE(j.held());
    j.release(1);
    EXPECT_FALSE(j.held());
    EXPECT_EQ(j.axes(), Vec2(0, 0));
    j.press(3, {0, 0});
    j.drag(3, {100, 0});
    j.cancel();
    EXPECT_EQ(j.axes(), Vec2(0, 0));
}

// Its bound method matches the button's methodName. The body is empty because the tests compare
// queued calls, not effects.
class Clicker : public Script {
public:
    static void bind(ScriptBinder<Clicker>& b) { b.method("begin", &Clicker::begin); }
    void begin() {}
};

class UiInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the find below, whose result is dereferenced.
        registry.add<Clicker>("Clicker");
        GameObject& player = scene.createObject("Player");
        scene.addScript(player, *registry.find("Clicker"));
        GameObject& canvas = scene.createObject("Canvas");
        canvas.add<Canvas>();
        stick = &scene.createObject("Stick", &canvas).add<Joystick>();
        GameObject& b = scene.createObject("Begin", &canvas);
        b.setPosition({540, 200, 0});
        b.add<UiRect>().size = {400, 100};
        button = &b.add<UiButton>();
        button->methodName = "begin";
        scene.finishLoading();
    }
    ScriptRegistry registry;
    // Declared before the scene, which takes its address, so it is built first and destroyed last.
    Clock clock;
    Scene scene{"ui", nullptr, &clock};
    Joystick* stick = nullptr;
    UiButton* button = nullptr;
    UiInput input;
    // Half the reference canvas: one screen pixel is two canvas units.
    CanvasLayout layout{{540, 960}};
};

TEST_F(UiInputTest, PressOnAButtonClicksOnReleaseOverIt) {
    // Screen (270, 100) doubles to canvas (540, 200), the button's own position; the release at
    // (280, 110) becomes (560, 220), still over it.
    input.pointerDown(scene, layout, 0, {270, 100});
    input.pointerUp(scene, layout, 0, {280, 110});
    EXPECT_EQ(input.takeCalls(), (std::vector<ButtonCall>{{button, false}}));
    EXPECT_FALSE(stick->held());
    // Dragged off the button before release: no click.
    input.pointerDown(scene, layout, 0, {270, 100});
    // Canvas (540, 1000), 800 units from the button. No move is sent first, so the release
    // position alone has to rule out the click.
    input.pointerUp(scene, layout, 0, {270, 500});
    EXPECT_TRUE(input.takeCalls().empty());
}

TEST_F(UiInputTest, HoldButtonCallsAtPressAndReleasesWhereverThePressEndsOrIsCancelled) {
    // A release method turns the button into a hold button: its call is queued at the press, and
    // the release adds a second one, marked true.
    button->releaseMethodName = "stop";
    input.pointerDown(scene, layout, 0, {270, 100});
    EXPECT_EQ(input.takeCalls(), (std::vector<ButtonCall>{{button, false}}));
    // Dragged off before the release: still released, never clicked.
    input.pointerMove(scene, layout, 0, {270, 500});
    input.pointerUp(scene, layout, 0, {270, 500});
    EXPECT_EQ(input.takeCalls(), (std::vector<ButtonCall>{{button, true}}));
    EXPECT_FALSE(stick->held());
    // A tap within one frame queues both, in order; a cancel releases what is held.
    input.pointerDown(scene, layout, 0, {270, 100});
    input.pointerUp(scene, layout, 0, {270, 100});
    input.pointerDown(scene, layout, 1, {270, 100});
    // Pointer 1 is still down here, so the cancel has to queue the last release call itself.
    input.cancelAll(scene);
    EXPECT_EQ(input.takeCalls(),
              (std::vector<ButtonCall>{
                  {button, false}, {button, true}, {button, false}, {button, true}}));
}

TEST_F(UiInputTest, PressOffButtonsStartsTheStickAndHiddenButtonsDoNotCatch) {
    input.pointerDown(scene, layout, 0, {100, 700});
    EXPECT_TRUE(stick->held());
    input.pointerUp(scene, layout, 0, {100, 700});
    button->object().hide();
    EXPECT_EQ(buttonAt(scene, layout, {270, 100}), nullptr);
    EXPECT_EQ(findButton(scene, "begin"), nullptr);
    // The same point hit the button in the tests above; with it hidden, the press falls through to
    // the stick.
    input.pointerDown(scene, layout, 1, {270, 100});
    EXPECT_TRUE(stick->held());
    input.cancelAll(scene);
    EXPECT_FALSE(stick->held());
}

TEST(CanvasLayout, AnchoredElementsKeepTheirCornerOnAWiderScreen) {
    // A screen twice as wide as the reference at the same height.
    CanvasLayout wide({2160, 1920});
    EXPECT_FLOAT_EQ(wide.scale(), 1.0f);
    Vec2 topLeft = wide.toScreen({100, 1820}, {0, 1});
    EXPECT_EQ(topLeft, Vec2(100, 1820));
    // The screen is 2160 - 1080 = 1080 wider than the canvas at this scale. An anchor of 0.5 takes
    // half of that, so x becomes 540 + 540 = 1080, while an anchor of 0 adds nothing. The way back
    // needs the same anchor.
    Vec2 centre = wide.toScreen({540, 960}, {0.5f, 0.5f});
    EXPECT_EQ(centre, Vec2(1080, 960));
    EXPECT_EQ(wide.toCanvas(centre, {0.5f, 0.5f}), Vec2(540, 960));
}

TEST(Keys, HeldUntilReleasedPressedOnlyInTheFrameItWentDown) {
    Keys k;
    k.press("space");
    EXPECT_TRUE(k.held("space"));
    EXPECT_TRUE(k.pressed("space"));
    k.endFrame();
    // A repeated press of a key that is still down does not count as a new one.
    k.press("space");
    EXPECT_FALSE(k.pressed("space"));
    EXPECT_TRUE(k.held("space"));
    k.release("space");
    EXPECT_FALSE(k.held("space"));
    // Several keys at once: each held once, listed in name order, all gone on a lost focus.
    k.press("w");
    k.press("a");
    k.press("w");
    k.press("space");
    EXPECT_EQ(k.heldKeys(), (std::vector<std::string>{"a", "space", "w"}));
    EXPECT_TRUE(k.pressed("space")) << "pressed again after its release";
    k.releaseAll();
    EXPECT_TRUE(k.heldKeys().empty());
}

TEST(Animator, SwapRestartsTheClockAndTheSameControllerKeepsIt) {
    // The animator hands back the same pointer it was given, so the controllers are declared first
    // and outlive it.
    AnimController walk, idle;
    walk.name = walk.pose = "walk";
    idle.name = idle.pose = "idle";
    Animator a;
    a.setController(&walk);
    a.advance(1.5f);
    a.setController(&walk);
    EXPECT_FLOAT_EQ(a.timeSinceSwap(), 1.5f);
    a.setController(&idle);
    EXPECT_FLOAT_EQ(a.timeSinceSwap(), 0.0f);
    EXPECT_EQ(a.controller(), &idle);
}

}  // namespace
}  // namespace pa
