/*
 * Links the player's contacts, walking and the battle's end through a few shared fields. Contacts
 * raise `eggCount` at egg spawners and hand it to the minion spawner at the deposit zone. The
 * physics step turns the stick into `desiredPos`, which the frame step then uses to pose the
 * figure. A crash, a loss and a win each set `done` and bring the time scale back to 0; from then
 * on walking and the ancient checks return early.
 */
#include "minion/playerMinion.h"

#include <string>

#include "hourglass/eggSpawn.h"
#include "minion/MinionTags.h"
#include "minion/minionAncient.h"
#include "minion/minionEnemySpawner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiComponents.h"
#include "shell/Animation.h"
#include "shell/CountRow.h"
#include "shell/FieldDrive.h"
#include "shell/LevelFlow.h"

namespace tags = minion::tags;

void playerMinion::bind(pa::ScriptBinder<playerMinion>& b) {
    b.field("began", &playerMinion::began);
    b.field("done", &playerMinion::done);
    b.field("moveSpeed", &playerMinion::moveSpeed);
    b.field("eggCount", &playerMinion::eggCount);
    b.field("level", &playerMinion::level);
    b.fieldRow("egg", &playerMinion::egg);
    b.field("spawner", &playerMinion::spawner);
    b.field("ourAncient", &playerMinion::ourAncient);
    b.field("enemyAncient", &playerMinion::enemyAncient);
    b.field("beginButton", &playerMinion::beginButton);
    b.field("winButton", &playerMinion::winButton);
    b.field("loseButton", &playerMinion::loseButton);
    b.field("lossTitle", &playerMinion::lossTitle);
    b.field("lossText", &playerMinion::lossText);
    b.field("winPar", &playerMinion::winPar);
    b.field("animWalk", &playerMinion::animWalk);
    b.field("animIdle", &playerMinion::animIdle);
    b.field("levelText", &playerMinion::levelText);
    b.field("joystick", &playerMinion::joystick);
    b.field("desiredPos", &playerMinion::desiredPos);
    b.method("begin", &playerMinion::begin);
    b.method("next", &playerMinion::next);
    b.method("restart", &playerMinion::restart);
    b.method("checkEgg", &playerMinion::checkEgg);
}

// The level is read once here and kept, so the choice of the next scene and the saved win both
// rest on the level that was played.
void playerMinion::onWake() {
    level = shell::readLevel(services());
    services().levelStarted(std::to_string(level));
}

void playerMinion::onStart() {
    // Frozen until the begin button: no spawner releases, the rival waits.
    services().setTimeScale(0.0f);
    shell::playAnimation(object(), animIdle);
}

void playerMinion::onFrame() {
    shell::poseAlongStep(object(), desiredPos, frameTime(), moveSpeed, animWalk, animIdle);
    // The loss is checked first, so a frame in which both ancients fall is a loss.
    checkLoss();
    checkWin();
    shell::showLevel(levelText, level);
}

void playerMinion::onPhysicsStep() {
    if (done) return;
    desiredPos = shell::driveOnField(object(), joystick, minion::kPlayerSpeed, frameTime());
}

void playerMinion::onContactBegin(pa::GameObject& other) {
    // A copy: the tests stand on their own, and a branch may hide `other`.
    const std::string tag = other.tag();
    // At 9 eggs the test still passes and the tenth is taken; at 10 it fails, so the count stays
    // within the `egg` row and the spawner is not triggered.
    if (tag == tags::kGood && eggCount <= minion::kCarryMax - 1) takeEgg(other);
    if (tag == tags::kBluff) other.hide();
    if (tag == tags::kOurZonePoint) deposit();
    if (tag == tags::kObstacle) hitObstacle();
}

void playerMinion::onContactStay(pa::GameObject& other) {
    // Applied again on each contact step, so the push lasts as long as the touch. World space
    // keeps it along -z whichever way the figure faces.
    if (other.hasTag(tags::kZone) || other.hasTag(tags::kEnemyZone))
        object().translate({0.0f, 0.0f, -minion::kPushBackPerStep}, pa::Space::World);
}

void playerMinion::begin() {
    began = true;
    services().setTimeScale(1.0f);
    pa::hideIf(beginButton);
}

void playerMinion::next() {
    shell::loadNext(services(), level, minion::nextScenes());
}

void playerMinion::restart() {
    shell::restart(services());
}

void playerMinion::checkEgg() {
    shell::showCount(egg, eggCount);
}

// Gives null for an unset holder as well as for one without the script; both checks take null as
// "not fallen".
minionAncient* playerMinion::ancientOn(const pa::Ref<pa::GameObject>& holder) {
    return holder ? holder->script<minionAncient>() : nullptr;
}

void playerMinion::takeEgg(pa::GameObject& eggSpawner) {
    // The spawner keeps its tag, so leaving and coming back collects again.
    if (auto* refill = eggSpawner.script<eggSpawn>()) refill->trigger();
    // The caller has already checked the carry limit. The count rises before the row is redrawn,
    // so the new egg shows at once.
    ++eggCount;
    checkEgg();
}

// The count is handed over before it is cleared: 7 eggs make the spawner's count 7, and arriving
// with none writes 0. Without a spawner the eggs are still dropped.
void playerMinion::deposit() {
    // The eggs replace whatever the spawner still had to release.
    if (auto* release = spawner ? spawner->script<minionEnemySpawner>() : nullptr)
        release->count = eggCount;
    eggCount = 0;
    checkEgg();
}

// With `done` set, later frames skip both ancient checks, so no win or defeat can replace this
// panel.
void playerMinion::hitObstacle() {
    done = true;
    pa::setText(lossTitle, "CRASHED!");
    pa::setText(lossText, "Rocks end the battle");
    pa::showIf(loseButton);
    services().setTimeScale(0.0f);
}

void playerMinion::checkLoss() {
    const minionAncient* own = ancientOn(ourAncient);
    // Exactly 0 counts as fallen. The negated form also lets a NaN health pass as still standing.
    if (done || !own || !(own->hp <= 0.0f)) return;
    done = true;
    pa::setText(lossTitle, "DEFEAT");
    pa::setText(lossText, "Your ancient fell");
    pa::showIf(loseButton);
    services().setTimeScale(0.0f);
    services().levelFinished(false, 0.0f);
}

// When the loss check has just ended the level in this frame, `done` is already set and this
// returns; that is what gives the loss priority.
void playerMinion::checkWin() {
    const minionAncient* enemy = ancientOn(enemyAncient);
    if (done || !enemy || !(enemy->hp <= 0.0f)) return;
    done = true;
    pa::showIf(winButton);
    pa::showIf(winPar);
    services().setTimeScale(0.0f);
    shell::saveLevelWon(services(), level);
    services().levelFinished(true, 1.0f);
}
