/*
 * Steers the catcher, sinks it, adds up what it touches and settles the run at the finish. begin
 * sets began, which onPhysicsStep passes to the runner and the spawners watch. Each contact is
 * sorted by tag: a swimmer goes to catchSwimmer, the finish to reachFinish. The saved total and
 * record are read once in onStart and written back only in reachFinish, so a run left before the
 * finish adds nothing to them.
 */
#include "fishing/playerFish.h"

#include <string>

#include "fishing/FishingRules.h"
#include "fishing/FishingTags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiComponents.h"
#include "shell/LevelFlow.h"
#include "shell/Runner.h"
#include "shell/SaveAccess.h"

namespace {

// Steering at 10 a second in a lane 1.7 either side; sinking at 7 a second along the
// catcher's own down axis.
constexpr shell::RunnerRules kRunner{10.0f, 7.0f, -1.7f, 1.7f, {0.0f, -1.0f, 0.0f}};

}  // namespace

void playerFish::bind(pa::ScriptBinder<playerFish>& b) {
    b.field("began", &playerFish::began);
    b.field("done", &playerFish::done);
    b.field("objFish", &playerFish::objFish);
    b.field("objFish2", &playerFish::objFish2);
    b.field("objCrab", &playerFish::objCrab);
    b.field("objBoot", &playerFish::objBoot);
    b.field("beginButton", &playerFish::beginButton);
    b.field("finishPar", &playerFish::finishPar);
    b.field("finishButton", &playerFish::finishButton);
    b.field("objCount", &playerFish::objCount);
    b.field("value", &playerFish::value);
    b.field("best", &playerFish::best);
    b.field("totalValue", &playerFish::totalValue);
    b.field("displayTotal", &playerFish::displayTotal);
    b.field("level", &playerFish::level);
    b.field("valueText", &playerFish::valueText);
    b.field("bestText", &playerFish::bestText);
    b.field("totalText", &playerFish::totalText);
    b.field("levelText", &playerFish::levelText);
    b.field("joystick", &playerFish::joystick);
    b.field("desiredPos", &playerFish::desiredPos);
    b.method("begin", &playerFish::begin);
    b.method("next", &playerFish::next);
}

void playerFish::onStart() {
    level = shell::startLevel(services());
    totalValue = shell::readInt(services(), shell::kTotal);
    best = shell::readInt(services(), shell::kBest);
}

void playerFish::onFrame() {
    // Steering works before the dive too, so the player can pick a line.
    desiredPos = shell::steerInLane(object(), joystick, kRunner, frameTime(), done);
    pa::setText(levelText, fishing::trialLabel(level));
}

void playerFish::onPhysicsStep() {
    shell::runForward(object(), kRunner, frameTime(), began, done);
}

void playerFish::onContactBegin(pa::GameObject& other) {
    // A copy: the branches below hide the object, and each test stands on its own.
    const std::string tag = other.tag();
    // A boot has a row too, with a worth of 0, so it still goes through catchSwimmer and takes a
    // place among the shown items.
    if (auto row = fishing::catchFor(tag))
        catchSwimmer(other, fishing::templateFor(row->kind, objFish, objFish2, objCrab, objBoot),
                     row->worth);
    if (tag == fishing::tags::kSpawner) other.hide();
    if (tag == fishing::tags::kFinish) reachFinish();
}

void playerFish::begin() {
    shell::beginRun(began, beginButton);
}

void playerFish::next() {
    services().loadScene("fish");
}

// objCount is read before it is raised, so the first catch uses index 0 and the thirteenth index
// 12. From the fourteenth on, or with an unset template, no item appears but the worth and the
// count still rise.
void playerFish::catchSwimmer(pa::GameObject& swimmer, const pa::Template* item, int worth) {
    swimmer.hide();
    if (objCount >= 0 && objCount < fishing::kShownItems && item)
        services().spawn(*item, object().position() + fishing::itemOffset(objCount),
                         pa::identityRotation());
    value += worth;
    ++objCount;
}

void playerFish::reachFinish() {
    services().setTimeScale(0.0f);
    pa::showIf(finishPar);
    pa::showIf(finishButton);
    shell::saveLevelWon(services(), level);
    pa::setText(valueText, fishing::worthLabel(value));
    // The sum starts from the total read in onStart: 100 earlier and 43 now give 143. Another call
    // with the same value would give 143 again and not 186, as totalValue is left unchanged.
    displayTotal = fishing::runningTotal(totalValue, value);
    pa::setText(totalText, fishing::totalLabel(displayTotal));
    shell::writeInt(services(), shell::kTotal, displayTotal);
    // A run equal to the record is no new record.
    if (best < value) {
        pa::setText(bestText, fishing::recordLabel(value));
        shell::writeInt(services(), shell::kBest, value);
    } else {
        // best still holds the record as read at start, so there is nothing to write back.
        pa::setText(bestText, fishing::recordLabel(best));
    }
}
