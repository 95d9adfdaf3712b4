// The giant: steered by the joystick within its lane, it walks forward after `begin`.
// Gates change its size step and with it its scale; at a fight zone it stops, the zone
// sends its group of opponents, and every physics step of contact costs both sides
// health. Each time the giant's health runs out it drops a size step; at size 0 that
// loses the level. The finish wins it, with the size as the score.
//
// The giant's collider reaches back from its origin (its front face sits at the origin in
// the giant scenes): the giant shrinks during a fight, and a collider centred on it would
// pull its front face out of the fight zone it has just touched, so walking on would enter
// the zone again and start a second fight. Opponents walk to the giant's origin, so they
// meet that front face. Their agents are enabled from the start (the scenes disable none);
// with no destination an agent stands still, so the zone's `attack` giving it the giant's
// position is what starts the walk.
//
// A level ends once: two opponents can both take the last of the giant's health at size 0
// in one physics step; the second finds the level over, so there is one fail event and one
// bubble. The frame after still takes the extra size step.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
struct AnimController;
class Joystick;
class Template;
class UiText;
}  // namespace pa

class playerGiant : public pa::Script {
public:
    static void bind(pa::ScriptBinder<playerGiant>& b);

    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onContactBegin(pa::GameObject& other) override;
    void onContactStay(pa::GameObject& other) override;

    // Begin button: the walk starts; the button goes.
    void begin();
    // On the win screen: the next track, chosen from the level played.
    void next();
    // On the fail screen: the same track again.
    void restart();
    // Sets the giant's scale from its size step; called after every change of `size`.
    void checkSize();

    // Declared in the order they are bound.
    bool began = false;
    bool done = false;
    // From entering a fight zone until the fight has been quiet long enough.
    bool attacking = false;
    pa::Ref<pa::GameObject> beginButton;
    pa::Ref<pa::GameObject> failButton;
    pa::Ref<pa::GameObject> winButton;
    pa::Ref<pa::UiText> resultText;
    pa::Ref<pa::UiText> lossText;
    pa::Ref<pa::GameObject> winPar;
    // Speech bubbles: one of bubHaha and bubNoOne after a fight, bubNo at a loss.
    const pa::Template* bubHaha = nullptr;
    const pa::Template* bubNo = nullptr;
    const pa::Template* bubNoOne = nullptr;
    // Hidden at a loss.
    pa::Ref<pa::GameObject> bodyPart;
    pa::Ref<pa::GameObject> bodyPart2;
    // The burst of each size step lost to damage, and of the loss.
    const pa::Template* greenPar = nullptr;
    // The size step; the score at the end.
    int size = 0;
    // The level counter as the scene started.
    int level = 0;
    // The fight's quiet time: grows every frame of a fight, 0 again at each contact.
    float idleTime = 0.0f;
    float hp = 0.0f;
    const pa::AnimController* animWalk = nullptr;
    const pa::AnimController* animIdle = nullptr;
    const pa::AnimController* animPunch = nullptr;
    const pa::AnimController* animDance = nullptr;
    pa::Ref<pa::UiText> levelText;
    // The size on screen.
    pa::Ref<pa::UiText> sizeText;
    pa::Ref<pa::Joystick> joystick;
    // This frame's joystick step, world units.
    pa::Vec3 desiredPos{0.0f};

private:
    void enterFightZone(pa::GameObject& zone);
    void reachFinish();
    void endFight();
    void lose();
    // Spawns `bubble` above the giant's shoulder, riding along with it.
    void say(const pa::Template* bubble);
    void burstGreen();
    void play(const pa::AnimController* controller);
};
