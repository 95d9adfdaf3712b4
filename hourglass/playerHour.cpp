/*
 * Plays the player's side of the race, from the frozen start to one of three endings. Physics
 * steps move the player, contacts change the carried sand or end the race, and each frame poses
 * the player and then tests for loss and win. The flag `done` joins these paths: once an ending
 * sets it, walking and both tests stop. The rivals' scripts clear `orange` and `red` from outside,
 * and the win test only reads them.
 */
#include "hourglass/playerHour.h"

#include <string>

#include "hourglass/HourglassTags.h"
#include "hourglass/eggSpawn.h"
#include "hourglass/hourHourPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiComponents.h"
#include "shell/Animation.h"
#include "shell/CountRow.h"
#include "shell/FieldDrive.h"
#include "shell/LevelFlow.h"

namespace tags = hourglass::tags;

void playerHour::bind(pa::ScriptBinder<playerHour>& b) {
    b.field("began", &playerHour::began);
    b.field("done", &playerHour::done);
    b.field("orange", &playerHour::orange);
    b.field("red", &playerHour::red);
    b.field("moveSpeed", &playerHour::moveSpeed);
    b.field("sandCount", &playerHour::sandCount);
    b.field("level", &playerHour::level);
    b.fieldRow("s", &playerHour::s);
    b.field("beginButton", &playerHour::beginButton);
    b.field("winButton", &playerHour::winButton);
    b.field("loseButton", &playerHour::loseButton);
    b.field("lossTitle", &playerHour::lossTitle);
    b.field("lossText", &playerHour::lossText);
    b.field("winText", &playerHour::winText);
    b.field("winPar", &playerHour::winPar);
    b.field("hour", &playerHour::hour);
    b.field("countCanvas", &playerHour::countCanvas);
    b.field("animWalk", &playerHour::animWalk);
    b.field("animIdle", &playerHour::animIdle);
    b.field("levelText", &playerHour::levelText);
    b.field("joystick", &playerHour::joystick);
    b.field("desiredPos", &playerHour::desiredPos);
    b.method("begin", &playerHour::begin);
    b.method("next", &playerHour::next);
    b.method("restart", &playerHour::restart);
    b.method("checkSand", &playerHour::checkSand);
}

void playerHour::onStart() {
    // Frozen until the begin button: no hourglass runs, no rival walks.
    level = shell::startLevel(services(), 0.0f);
    setAnimation(animIdle);
}

void playerHour::onFrame() {
    // Poses from the displacement the last physics step left in desiredPos, so this frame code
    // does not move the player by the joystick itself.
    shell::poseAlongStep(object(), desiredPos, frameTime(), moveSpeed, animWalk, animIdle);
    shell::showLevel(levelText, level);
    // The loss is checked first, so a frame that would give both is a loss.
    checkLoss();
    checkWin();
}

void playerHour::onPhysicsStep() {
    if (done) return;
    desiredPos = shell::driveOnField(object(), joystick, hourglass::kPlayerSpeed, frameTime());
}

void playerHour::onContactBegin(pa::GameObject& other) {
    // A copy: the tests stand on their own, and the branches may retag or hide `other`.
    const std::string tag = other.tag();
    // At 9 pieces the tenth is taken. At 10 the spawner is left alone and no refill is scheduled.
    if (tag == tags::kGreenParent && sandCount <= hourglass::kCarryMax - 1) takeSand(other);
    // Touching a piece only hides it, even with a full load. The count rises through the spawner's
    // own contact.
    if (tag == tags::kGreen) other.hide();
    if (tag == tags::kOurZonePoint) deliver();
    if (tag == tags::kObstacle) hitObstacle();
}

void playerHour::onContactStay(pa::GameObject& other) {
    if (other.hasTag(tags::kZone) || other.hasTag(tags::kRedZone) ||
        other.hasTag(tags::kOrangeZone))
        object().translate({0.0f, 0.0f, -hourglass::kPushBackPerStep}, pa::Space::World);
}

void playerHour::begin() {
    began = true;
    services().setTimeScale(1.0f);
    pa::hideIf(beginButton);
    pa::showIf(countCanvas);
}

void playerHour::next() {
    shell::loadNext(services(), level, hourglass::nextScenes());
}

void playerHour::restart() {
    shell::restart(services());
}

// No frame code redraws the row, so each change of sandCount has to be followed by this call, as
// in takeSand and deliver.
void playerHour::checkSand() {
    shell::showCount(s, sandCount);
}

// Null when no hourglass is set. Delivery then just empties the load, and the time loss cannot
// happen.
hourHourPlayer* playerHour::hourglass() const {
    return hour ? hour->script<hourHourPlayer>() : nullptr;
}

void playerHour::setAnimation(const pa::AnimController* controller) {
    shell::playAnimation(object(), controller);
}

void playerHour::takeSand(pa::GameObject& spawner) {
    // The spawner stays green until its refill, so leaving and coming back collects again.
    if (auto* refill = spawner.script<eggSpawn>()) refill->trigger();
    ++sandCount;
    checkSand();
}

void playerHour::deliver() {
    // Added before the count is cleared: a glass at 12 and 7 pieces give 19, and the player walks
    // off with 0.
    if (auto* glass = hourglass()) glass->count += sandCount;
    sandCount = 0;
    checkSand();
}

void playerHour::hitObstacle() {
    // Both end checks return early on this flag, so neither puts its own panel over the crash.
    done = true;
    pa::setText(lossTitle, "CRASHED!");
    pa::setText(lossText, "Rocks and the rim end the race");
    pa::showIf(loseButton);
    services().setTimeScale(0.0f);
}

void playerHour::checkLoss() {
    const hourHourPlayer* glass = hourglass();
    if (done || !glass || glass->count != 0) return;
    done = true;
    services().setTimeScale(0.0f);
    pa::setText(lossTitle, "TIME'S UP");
    pa::setText(lossText, "Your hourglass ran out of sand");
    pa::showIf(loseButton);
    services().levelFinished(false, static_cast<float>(sandCount));
}

void playerHour::checkWin() {
    // Both flags must be clear. If the scene starts with red out, the win comes as soon as orange
    // drops out.
    if (done || orange || red) return;
    done = true;
    services().setTimeScale(0.0f);
    pa::setText(winText, "Sand carried: " + std::to_string(sandCount));
    pa::showIf(winButton);
    pa::showIf(winPar);
    // The score is the sand still in hand: after delivering 6 and picking up 2 more, it is 2.
    services().levelFinished(true, static_cast<float>(sandCount));
    shell::saveLevelWon(services(), level);
}
