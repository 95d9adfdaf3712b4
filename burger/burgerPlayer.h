// The burger runner: steered by the joystick within its lane, it runs forward after
// `begin`. Ingredients stack a layer each (up to kStackSlots), obstacles knock the top
// layer off, and the finish names the burger's size, puts the top bun on, saves the next
// level and freezes the run.
#pragma once

#include "burger/BurgerRules.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
class GameObject;
class Template;
class UiText;
class Joystick;
}  // namespace pa

class burgerPlayer : public pa::Script {
public:
    static void bind(pa::ScriptBinder<burgerPlayer>& b);

    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onContactBegin(pa::GameObject& other) override;

    // Begin button: the forward run starts; the button goes.
    void begin();
    // Next button on the win panel: the next burger scene, chosen from the level played.
    void next();

    // Declared in the order they are bound; the row, the count, the level and the step
    // are the script's own.
    bool began = false;
    // Stops steering and the forward run; set only by scene data.
    bool done = false;
    // Layer templates by ingredient, the top bun and the obstacle hit effect.
    const pa::Template* meat = nullptr;
    const pa::Template* cheese = nullptr;
    const pa::Template* greens = nullptr;
    const pa::Template* tomato = nullptr;
    const pa::Template* burgerHead = nullptr;
    const pa::Template* obstaclePar = nullptr;
    // Shown at the finish.
    pa::Ref<pa::GameObject> winPar;
    pa::Ref<pa::GameObject> beginButton;
    pa::Ref<pa::GameObject> winButton;
    pa::Ref<pa::UiText> resultText;

private:
    // obj1 (bottom) ... obj20 (top): the layer spawned into each stack slot.
    pa::Ref<pa::GameObject> obj[burger::kStackSlots];
    // Ingredients counted, minus layers knocked off; the score. Keeps counting past a
    // full stack.
    int objectCount = 0;
    // The level counter as the scene started.
    int level = 0;

public:
    // Receives the size verdict at the finish.
    pa::Ref<pa::UiText> finishText;
    pa::Ref<pa::UiText> levelText;
    pa::Ref<pa::Joystick> joystick;

private:
    // This frame's joystick step, world units.
    pa::Vec3 desiredPos{0.0f};

    void takeIngredient(pa::GameObject& pickup, const pa::Template* layer);
    void hitObstacle(pa::GameObject& obstacle);
    void reachFinish();
};
