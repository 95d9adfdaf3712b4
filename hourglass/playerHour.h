// The hourglass race's player, on the object tagged "Player": walks with the joystick,
// collects up to ten pieces of green sand at green spawners, delivers them at its own
// zone to raise its hourglass, and is pushed back in the rivals' zones and the push-back
// zones. It loses when its hourglass runs out or at an obstacle, and wins once both
// rivals have dropped out. The race is frozen (time scale 0) until `begin`.
//
// Each rival starts on an untagged mat in the middle of the field, so it keeps planning
// until sand of its colour comes within reach instead of standing idle for the whole level.
#pragma once

#include "hourglass/HourRules.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
struct AnimController;
class Joystick;
class UiText;
}  // namespace pa

class hourHourPlayer;

class playerHour : public pa::Script {
public:
    static void bind(pa::ScriptBinder<playerHour>& b);

    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onContactBegin(pa::GameObject& other) override;
    void onContactStay(pa::GameObject& other) override;

    // Begin button: the race runs and the countdown panel shows.
    void begin();
    // Next button: the next hourglass scene, chosen from the level played.
    void next();
    // Restart button: this scene again.
    void restart();
    // Shows the first `sandCount` of the carried sand.
    void checkSand();

    bool began = false;
    // The level is over: no more walking, and the end checks are done.
    bool done = false;
    // Each rival still racing; cleared when it drops out. The scene may start one out.
    bool orange = true;
    bool red = true;
    // The last walking step's length over the frame time; walk or idle by it.
    float moveSpeed = 0.0f;
    // Sand carried, 0 to 10; the score of the level.
    int sandCount = 0;
    // The level counter as the scene started.
    int level = 0;
    // s1 ... s10: the carried sand on the player.
    pa::Ref<pa::GameObject> s[hourglass::kCarryMax];
    pa::Ref<pa::GameObject> beginButton;
    pa::Ref<pa::GameObject> winButton;
    pa::Ref<pa::GameObject> loseButton;
    // The lose panel's title and line: why the level was lost.
    pa::Ref<pa::UiText> lossTitle;
    pa::Ref<pa::UiText> lossText;
    // The win panel's result line: the sand carried, the level's score.
    pa::Ref<pa::UiText> winText;
    pa::Ref<pa::GameObject> winPar;
    // The player's hourglass, carrying hourHourPlayer.
    pa::Ref<pa::GameObject> hour;
    // The countdown panel, shown by `begin`.
    pa::Ref<pa::GameObject> countCanvas;
    const pa::AnimController* animWalk = nullptr;
    const pa::AnimController* animIdle = nullptr;
    pa::Ref<pa::UiText> levelText;
    pa::Ref<pa::Joystick> joystick;
    // The displacement of the last physics step, world units.
    pa::Vec3 desiredPos{0.0f};

private:
    hourHourPlayer* hourglass() const;
    void setAnimation(const pa::AnimController* controller);
    void takeSand(pa::GameObject& spawner);
    void deliver();
    void hitObstacle();
    void checkLoss();
    void checkWin();
};
