#include "drinks/playerDrink.h"

#include <optional>
#include <string>

#include "drinks/DrinksTags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiComponents.h"
#include "shell/CountRow.h"
#include "shell/LevelFlow.h"
#include "shell/ResultText.h"
#include "shell/Runner.h"

namespace {

// Steering at 10 a second, the run at 8.25, the lane 1.6 either side of the track.
constexpr shell::RunnerRules kRunner = shell::symmetricLane(10.0f, 8.25f, 1.6f);

}  // namespace

void playerDrink::bind(pa::ScriptBinder<playerDrink>& b) {
    b.field("began", &playerDrink::began);
    b.field("done", &playerDrink::done);
    b.field("canTake", &playerDrink::canTake);
    b.fieldRow("bev", &playerDrink::bev);
    b.fieldRow("lem", &playerDrink::lem);
    b.field("beginButton", &playerDrink::beginButton);
    b.field("finishButton", &playerDrink::finishButton);
    b.field("resultText", &playerDrink::resultText);
    b.field("winPar", &playerDrink::winPar);
    b.field("bevCount", &playerDrink::bevCount);
    b.field("lemonCount", &playerDrink::lemonCount);
    b.field("joystick", &playerDrink::joystick);
    b.field("desiredPos", &playerDrink::desiredPos);
    b.method("begin", &playerDrink::begin);
    b.method("next", &playerDrink::next);
    b.method("restart", &playerDrink::restart);
    b.method("resetTake", &playerDrink::resetTake);
    b.method("bevCheck", &playerDrink::bevCheck);
    b.method("lemonCheck", &playerDrink::lemonCheck);
}

void playerDrink::onStart() {
    services().setTimeScale(1.0f);
    // The drinks game plays outside the shared level counter: its event carries no number.
    services().levelStarted();
}

void playerDrink::onFrame() {
    // Steering works before the run begins too, so the player can pick a line.
    desiredPos = shell::steerInLane(object(), joystick, kRunner, frameTime(), done);
    // A "bad" gate at 0 or 1 drink leaves the count below 0 until here.
    if (bevCount < 0) bevCount = 0;
}

void playerDrink::onPhysicsStep() {
    shell::runForward(object(), kRunner, frameTime(), began, done);
}

void playerDrink::onContactBegin(pa::GameObject& other) {
    // Gates stay where they are; the lock keeps one gate (or two close ones) from
    // counting twice.
    if (other.hasTag(drinks::tags::kGood) && canTake) passGate(kGateDrinks);
    if (other.hasTag(drinks::tags::kBad) && canTake) passGate(-kGateDrinks);
    if (other.hasTag(drinks::tags::kLemon)) takeLemon(other);
    if (other.hasTag(drinks::tags::kFinish)) reachFinish();
}

void playerDrink::begin() {
    shell::beginRun(began, beginButton);
}

void playerDrink::next() {
    services().loadScene("drink");
}

void playerDrink::restart() {
    shell::restart(services());
}

void playerDrink::resetTake() {
    canTake = true;
}

void playerDrink::bevCheck() {
    shell::showCount(bev, bevCount);
}

void playerDrink::lemonCheck() {
    if (lemonCount < 1 || lemonCount > kLemonSlots) return;
    for (int i = 0; i < lemonCount; ++i)
        pa::showIf(lem[i]);
}

void playerDrink::passGate(int drinks) {
    canTake = false;
    invoke(&playerDrink::resetTake, kGateLock);
    bevCount += drinks;
    invoke(&playerDrink::bevCheck, kDisplayDelay);
}

void playerDrink::takeLemon(pa::GameObject& lemon) {
    lemon.hide();
    ++lemonCount;
    invoke(&playerDrink::lemonCheck, kDisplayDelay);
}

void playerDrink::reachFinish() {
    services().setTimeScale(0.0f);
    pa::setText(resultText, shell::countOf(bevCount, "drink", "drinks"));
    pa::showIf(finishButton);
    pa::showIf(winPar);
    services().levelFinished(true, static_cast<float>(bevCount));
}
