// The flower garden's runner: steered by the joystick within its lane, it runs forward
// after `begin` carrying a plant. Water grows the plant a stage, scissors cut it back a
// stage (the count is brought back within 0 to 13 a frame later), and the finish gives a
// verdict on the stage reached, saves the next level and freezes the run.
#pragma once

#include "flower/FlowerRules.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
class GameObject;
class Template;
class UiText;
class Joystick;
}  // namespace pa

class flowerPlayer : public pa::Script {
public:
    static void bind(pa::ScriptBinder<flowerPlayer>& b);

    void onWake() override;
    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onContactBegin(pa::GameObject& other) override;

    // Begin button: the forward run starts; the button goes.
    void begin();
    // Next button on the win panel: the next flower scene, chosen from the level played.
    void next();

    // Declared in the order they are bound.
    bool began = false;
    // Stops steering and the forward run; set only by scene data.
    bool done = false;
    // The plant's growth stage; may step outside 0 to 13 until the next frame.
    int flowerCount = 0;
    // The level counter as the scene woke.
    int level = 0;
    pa::Ref<pa::GameObject> beginButton;
    // The plant parts.
    pa::Ref<pa::GameObject> branch;
    pa::Ref<pa::GameObject> leaf;
    pa::Ref<pa::GameObject> leaf2;
    // flower (the bud), flower2 ... flower11.
    pa::Ref<pa::GameObject> flowerParts[11];
    // Effects spawned at a pickup, left where they play.
    const pa::Template* waterParticle = nullptr;
    const pa::Template* scissorsParticle = nullptr;
    // Shown at the finish.
    pa::Ref<pa::GameObject> winParticle;
    pa::Ref<pa::GameObject> winButton;
    pa::Ref<pa::UiText> resultText;
    // Receives the verdict at the finish.
    pa::Ref<pa::UiText> finishText;
    pa::Ref<pa::UiText> levelText;
    pa::Ref<pa::Joystick> joystick;

private:
    // This frame's joystick step, world units.
    pa::Vec3 desiredPos{0.0f};

    void checkFlower();
    void takePickup(pa::GameObject& pickup, const pa::Template* effect, int step);
    void reachFinish();
};
