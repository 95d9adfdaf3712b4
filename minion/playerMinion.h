// The minion battle's player, on the object tagged "Player": walks with the joystick,
// collects up to ten eggs at "good" spawners and deposits them at its own zone, which sets
// how many minions its side's spawner still releases. Push-back zones and the rival's zone
// move it back; an obstacle loses the level. Every frame it watches both ancients: its own
// fallen loses, the enemy's fallen wins (the loss is checked first). The battle is frozen
// (time scale 0) until `begin`.
//
// The egg spawners carry the hourglass race's `eggSpawn`, whose start recolours a spawner
// only when the scene's player is the hourglass player (as its refill already did), so
// "good" and "bad" spawners keep the tags their scene gives them. Each of the rival's "crab"
// way-points sits on a "bad" spawner, all within reach of its zone, since only taking an egg
// (or a deposit) makes the rival plan its next step. The two minion spawners share one base
// and so do the twin units, whose differences are one table (MinionRules.h); the units look
// their agent up per hook rather than keep it. The battle camera follows an empty object in
// the middle of the arena, not the player, so the whole egg field, the three lanes and both
// ancients (x = +-11.5) stay in the picture.
#pragma once

#include "minion/MinionRules.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
struct AnimController;
class Joystick;
class UiText;
}  // namespace pa

class minionAncient;

class playerMinion : public pa::Script {
public:
    static void bind(pa::ScriptBinder<playerMinion>& b);

    void onWake() override;
    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onContactBegin(pa::GameObject& other) override;
    void onContactStay(pa::GameObject& other) override;

    // Begin button: the battle runs.
    void begin();
    // Next button: the next minion scene, chosen from the level played.
    void next();
    // Restart button: this scene again.
    void restart();
    // Shows the first `eggCount` of the carried eggs.
    void checkEgg();

    bool began = false;
    // The level is over: no more walking, and the ancient checks are done.
    bool done = false;
    // The last walking step's length over the frame time; walk or idle by it.
    float moveSpeed = 0.0f;
    // Eggs carried, 0 to 10.
    int eggCount = 0;
    // The level counter as the scene woke.
    int level = 0;
    // egg1 ... egg10: the carried eggs on the player.
    pa::Ref<pa::GameObject> egg[minion::kCarryMax];
    // The own side's minion spawner (carrying minionEnemySpawner) that deposits refill.
    pa::Ref<pa::GameObject> spawner;
    // The ancients, each carrying minionAncient.
    pa::Ref<pa::GameObject> ourAncient;
    pa::Ref<pa::GameObject> enemyAncient;
    pa::Ref<pa::GameObject> beginButton;
    pa::Ref<pa::GameObject> winButton;
    pa::Ref<pa::GameObject> loseButton;
    // The lose panel's title and line: why the level was lost.
    pa::Ref<pa::UiText> lossTitle;
    pa::Ref<pa::UiText> lossText;
    pa::Ref<pa::GameObject> winPar;
    const pa::AnimController* animWalk = nullptr;
    const pa::AnimController* animIdle = nullptr;
    pa::Ref<pa::UiText> levelText;
    pa::Ref<pa::Joystick> joystick;
    // The displacement of the last physics step, world units.
    pa::Vec3 desiredPos{0.0f};

private:
    static minionAncient* ancientOn(const pa::Ref<pa::GameObject>& holder);
    void takeEgg(pa::GameObject& eggSpawner);
    void deposit();
    void hitObstacle();
    void checkLoss();
    void checkWin();
};
