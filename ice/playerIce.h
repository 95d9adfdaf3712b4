// The ice runner: steered by the joystick within its lane, it runs forward after `begin`.
// Scoops of four colours pile up on it, each slot in the colour of the scoop that filled
// it (one scoop shows as `objBegin` alone, two to twelve as obj1 upward); obstacles knock
// the top scoop off; the finish praises the pile, saves the next level and freezes the run.
//
// The level-started event goes once per level, on the level's first frame with the level
// number as text, rather than from every frame the scene runs, which would flood the
// publisher's data with thousands of identical events per level.
#pragma once

#include "ice/IceRules.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
class GameObject;
class Joystick;
struct Material;
class Template;
class UiText;
}  // namespace pa

class playerIce : public pa::Script {
public:
    static void bind(pa::ScriptBinder<playerIce>& b);

    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onContactBegin(pa::GameObject& other) override;

    // Begin button: the forward run starts; the button goes.
    void begin();
    // Next button on the finish screen: the next ice scene, chosen from the level played.
    void next();
    // An obstacle hit: the top scoop comes off the pile and the count drops by one.
    void checkObj();

    // Declared in the order they are bound.
    bool began = false;
    // Stops steering and the forward run; set only by scene data.
    bool done = false;
    // Scoops carried; may dip below 0 for one frame after an obstacle on an empty pile.
    int objCount = 0;
    // The level counter as the scene started.
    int level = 0;
    // The single scoop shown while the runner carries one.
    pa::Ref<pa::GameObject> objBegin;
    // obj1 (bottom) ... obj12 (top): the pile's slots.
    pa::Ref<pa::GameObject> obj[ice::kPileSlots];
    pa::Ref<pa::GameObject> beginButton;
    pa::Ref<pa::GameObject> winButton;
    pa::Ref<pa::UiText> resultText;
    // The burst at each obstacle hit.
    const pa::Template* obstaclePar = nullptr;
    pa::Ref<pa::GameObject> winPar;
    // The scoop colours.
    const pa::Material* brown = nullptr;
    const pa::Material* white = nullptr;
    const pa::Material* green = nullptr;
    const pa::Material* red = nullptr;
    pa::Ref<pa::UiText> levelText;
    // Receives the praise at the finish.
    pa::Ref<pa::UiText> finishText;
    pa::Ref<pa::Joystick> joystick;
    // This frame's joystick step, world units.
    pa::Vec3 desiredPos{0.0f};

private:
    // The level-started event goes out once, on the level's first frame.
    bool levelStartSent = false;

    void takeScoop(pa::GameObject& pickup, const pa::Material* colour);
    void hitObstacle(pa::GameObject& obstacle);
    void reachFinish();
};
