/*
 * Turns contacts with tagged objects into a running dirt count and reports that count at the
 * finish. The frame callback steers and clamps the count, the physics callback drives, and
 * contacts change the count, then redraw through `checkCrap`. `crapCount` links these steps, so it
 * must be updated before each redraw. `level` is read once at the start and serves both the win
 * report and the choice of next scene.
 */
#include "toilet/playerWc.h"

#include <array>
#include <string>

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Services.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiComponents.h"
#include "shell/CountRow.h"
#include "shell/LevelFlow.h"
#include "shell/Runner.h"
#include "toilet/ToiletTags.h"

void playerWc::bind(pa::ScriptBinder<playerWc>& b) {
    b.field("began", &playerWc::began);
    b.field("done", &playerWc::done);
    b.field("level", &playerWc::level);
    b.field("crapCount", &playerWc::crapCount);
    b.field("beginButton", &playerWc::beginButton);
    b.field("finishButton", &playerWc::finishButton);
    b.field("resultText", &playerWc::resultText);
    b.field("finishPar", &playerWc::finishPar);
    b.field("dirt", &playerWc::dirt);
    b.fieldRow("crap", &playerWc::crap, {.firstBare = true});
    b.field("gleamPar", &playerWc::gleamPar);
    b.field("joystick", &playerWc::joystick);
    b.field("desiredPos", &playerWc::desiredPos);
    b.method("begin", &playerWc::begin);
    b.method("next", &playerWc::next);
    b.method("checkCrap", &playerWc::checkCrap);
}

void playerWc::onStart() {
    crapCount = toilet::kStartDirt;
    // Needs the starting count set just above; with 8, spots 0 to 7 show and the gleam is off.
    checkCrap();
    level = shell::startLevel(services());
}

void playerWc::onFrame() {
    // The stick steers before the drive begins too; the lane holds always.
    desiredPos = shell::steerInLane(object(), joystick, toilet::kRunner, frameTime(), done);
    // A pickup may have pushed the count past either end; it comes back here, and the
    // display keeps what it showed.
    crapCount = pa::clamp(crapCount, 0, toilet::kDirtSpots);
}

void playerWc::onPhysicsStep() {
    shell::runForward(object(), toilet::kRunner, frameTime(), began, done);
}

void playerWc::onContactBegin(pa::GameObject& other) {
    // Each test stands on its own.
    if (other.hasTag(toilet::tags::kBad)) {
        other.hide();
        ++crapCount;
        checkCrap();
    }
    if (other.hasTag(toilet::tags::kGood)) {
        other.hide();
        // On a clean toilet this gives -1: `checkCrap` leaves the display alone, and the next
        // `onFrame` restores 0.
        --crapCount;
        checkCrap();
    }
    if (other.hasTag(toilet::tags::kFinish)) reachFinish();
}

void playerWc::begin() {
    shell::beginRun(began, beginButton);
}

void playerWc::next() {
    shell::loadNext(services(), level, toilet::nextScenes());
}

void playerWc::checkCrap() {
    // `dirt` takes slot 0, so `crap[i]` lands in slot i + 1 and the last, `crap[10]`, fills slot
    // 11.
    std::array<pa::Ref<pa::GameObject>, toilet::kDirtSpots> spots{dirt};
    for (std::size_t i = 0; i < std::size(crap); ++i)
        spots[i + 1] = crap[i];
    // A refused count must leave before the gleam line, or -1 would switch the gleam off.
    if (!shell::showCount(spots, crapCount)) return;
    if (gleamPar) gleamPar->setActive(crapCount == 0);
}

void playerWc::reachFinish() {
    // Tests `<= 0` because a contact can leave -1 here until the next frame's clamp.
    pa::setText(resultText, crapCount <= 0 ? std::string("Spotless!")
                                           : pa::prefixedNumber("Dirt left: ", crapCount));
    pa::showIf(finishButton);
    pa::showIf(finishPar);
    shell::winLevel(services(), level, static_cast<float>(crapCount));
}
