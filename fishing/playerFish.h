// The catcher and the hub of fishing: steered by the joystick within its lane, it sinks
// after `begin`. Every swimmer it touches is caught for its worth and shown in a row
// behind it (the first kShownItems); the finish freezes the run and shows the run's
// worth, the record and the running total, which the save store keeps.
//
// The running total ("total") holds at the largest integer instead of wrapping negative when
// a store written by other means is near it, as the level counter does. The stick moves the
// catcher in z without bound (before the dive too), so the finish trigger spans 20,000 units
// of z, some sixteen minutes of a held stick, and every dive reaches the sea floor; the
// camera rides the catcher.
#pragma once

#include "fishing/FishingRules.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
class GameObject;
class Template;
class UiText;
class Joystick;
}  // namespace pa

class playerFish : public pa::Script {
public:
    static void bind(pa::ScriptBinder<playerFish>& b);

    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onContactBegin(pa::GameObject& other) override;

    // Begin button: the catcher starts sinking and the spawners start releasing.
    void begin();
    // Next button on the finish screen: the one fishing scene again.
    void next();

    // Declared in the order they are bound. The spawners read `began`.
    bool began = false;
    // Stops steering and sinking; set only by scene data.
    bool done = false;
    // Caught-item templates by the kind caught.
    const pa::Template* objFish = nullptr;
    const pa::Template* objFish2 = nullptr;
    const pa::Template* objCrab = nullptr;
    const pa::Template* objBoot = nullptr;
    pa::Ref<pa::GameObject> beginButton;
    // Shown at the finish.
    pa::Ref<pa::GameObject> finishPar;
    pa::Ref<pa::GameObject> finishButton;

private:
    // Catches this run, also past the shown row.
    int objCount = 0;
    // This run's worth in whole dollars.
    int value = 0;
    // The record and the total of earlier runs, as the store held them at start.
    int best = 0;
    int totalValue = 0;
    // value + totalValue, at the finish.
    int displayTotal = 0;
    // The level counter as the scene started.
    int level = 0;

public:
    pa::Ref<pa::UiText> valueText;
    pa::Ref<pa::UiText> bestText;
    pa::Ref<pa::UiText> totalText;
    pa::Ref<pa::UiText> levelText;
    pa::Ref<pa::Joystick> joystick;

private:
    // This frame's joystick step, world units.
    pa::Vec3 desiredPos{0.0f};

    void catchSwimmer(pa::GameObject& swimmer, const pa::Template* item, int worth);
    void reachFinish();
};
