// The expecting mother: steered by the joystick within a narrow band, she walks forward
// after `begin`. "case" pickups advance the month and reveal growth objects at set
// months, "good" ones raise her health and "bad" ones lower it; the health shows on an
// eleven-step bar. Health at 0 or below loses the level; the finish wins it, the finish
// camera takes over and the health left is the score.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"
#include "pregnancy/PregnancyRules.h"

namespace pa {
struct AnimController;
struct Sprite;
class Joystick;
class UiImage;
class UiText;
}  // namespace pa

class playerPreg : public pa::Script {
public:
    static void bind(pa::ScriptBinder<playerPreg>& b);

    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onContactBegin(pa::GameObject& other) override;

    // Begin button: the walk starts, the run's display comes up; the button goes.
    void begin();
    // On the win screen: the next scene, chosen from the level played.
    void next();
    // On the fail screen: the same scene again.
    void restart();
    // Reveals the growth object of the current month, if it has one.
    void checkMonth();

    // Declared in the order they are bound.
    bool began = false;
    // The level is over, won or lost: no steering, no walk.
    bool done = false;
    pa::Ref<pa::GameObject> beginButton;
    pa::Ref<pa::GameObject> finishButton;
    pa::Ref<pa::UiText> resultText;
    pa::Ref<pa::GameObject> failButton;
    // The run's on-screen display: shown by `begin`, hidden at either end.
    pa::Ref<pa::GameObject> pregCanvas;
    // The running camera and the finish camera.
    pa::Ref<pa::GameObject> cam1;
    pa::Ref<pa::GameObject> cam2;
    // Growth objects ball, ball2 ... ball6, revealed month by month.
    pa::Ref<pa::GameObject> ball[pregnancy::kGrowthObjects];
    // The level counter as the scene started.
    int level = 0;
    int month = pregnancy::kStartMonth;
    // Not clamped: it may pass 100 or fall below 0.
    float health = pregnancy::kStartHealth;
    const pa::AnimController* animWalk = nullptr;
    const pa::AnimController* animIdle = nullptr;
    pa::Ref<pa::UiImage> healthBar;
    // The bar's steps, bar1 (full) ... bar11 (empty).
    const pa::Sprite* bar[pregnancy::kBarSteps] = {};
    pa::Ref<pa::UiText> levelText;
    pa::Ref<pa::UiText> timeText;
    pa::Ref<pa::Joystick> joystick;
    // This frame's joystick step, world units.
    pa::Vec3 desiredPos{0.0f};

private:
    void fail();
    void reachFinish();
};
