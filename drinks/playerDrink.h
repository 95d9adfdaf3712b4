// The drinks runner: steered by the joystick within its lane, it runs forward after
// `begin`. "good" gates add two drinks and "bad" gates take two, each followed by a lock
// of 0.4 s in which no gate counts; lemons are picked up. The drink and lemon displays
// follow 0.1 s after each change. The finish scores the drinks and freezes the run; this
// game keeps no level counter.
//
// The level-started event goes with no number at start. Gates are never hidden: their 0.4 s
// lock is what keeps one gate from counting twice, and in the drink scene a gap down the
// middle lets the runner pass both. Their panels are low and see-through, so the tray and
// the runner show as a gate passes them.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
class GameObject;
class Joystick;
class UiText;
}  // namespace pa

class playerDrink : public pa::Script {
public:
    static void bind(pa::ScriptBinder<playerDrink>& b);

    // Drink slots (bev1 ... bev16) and lemon slots (lem1 ... lem3).
    static constexpr int kDrinkSlots = 16;
    static constexpr int kLemonSlots = 3;
    // Drinks a gate adds or takes.
    static constexpr int kGateDrinks = 2;
    // Seconds after a counted gate before the next gate counts.
    static constexpr float kGateLock = 0.4f;
    // Seconds from a change of a count to its display.
    static constexpr float kDisplayDelay = 0.1f;

    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onContactBegin(pa::GameObject& other) override;

    // Begin button: the forward run starts; the button goes.
    void begin();
    // Finish screen: the drink scene again.
    void next();
    // Reloads the running scene.
    void restart();
    // The gate lock is over: the next gate counts again.
    void resetTake();
    // The drink slots show `bevCount` (a count outside 0 to 16 leaves them as they are).
    void bevCheck();
    // The lemon slots show `lemonCount` (never hidden again; past three nothing changes).
    void lemonCheck();

    // Declared in the order they are bound.
    bool began = false;
    // Stops steering and the forward run; set only by scene data.
    bool done = false;
    // A gate may change the drink count; false while a gate's lock runs.
    bool canTake = true;
    pa::Ref<pa::GameObject> bev[kDrinkSlots];
    pa::Ref<pa::GameObject> lem[kLemonSlots];
    pa::Ref<pa::GameObject> beginButton;
    pa::Ref<pa::GameObject> finishButton;
    pa::Ref<pa::UiText> resultText;
    pa::Ref<pa::GameObject> winPar;
    // Drinks carried, the score; may dip below 0 for one frame after a "bad" gate.
    int bevCount = 0;
    int lemonCount = 0;
    pa::Ref<pa::Joystick> joystick;
    // This frame's joystick step, world units.
    pa::Vec3 desiredPos{0.0f};

private:
    void passGate(int drinks);
    void takeLemon(pa::GameObject& lemon);
    void reachFinish();
};
