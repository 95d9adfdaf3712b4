#include "flower/flowerPlayer.h"

#include <string>

#include "flower/FlowerTags.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Services.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiComponents.h"
#include "shell/LevelFlow.h"
#include "shell/ResultText.h"
#include "shell/Runner.h"

namespace {

// Steering at 10 a second, the run at 8, the lane 1.7 either side of the track.
constexpr shell::RunnerRules kRunner = shell::symmetricLane(10.0f, 8.0f, 1.7f);
// Where a pickup's effect appears, from the player.
constexpr pa::Vec3 kEffectOffset{0.0f, 0.35f, 2.75f};

}  // namespace

void flowerPlayer::bind(pa::ScriptBinder<flowerPlayer>& b) {
    b.field("began", &flowerPlayer::began);
    b.field("done", &flowerPlayer::done);
    b.field("flowerCount", &flowerPlayer::flowerCount);
    b.field("level", &flowerPlayer::level);
    b.field("beginButton", &flowerPlayer::beginButton);
    b.field("branch", &flowerPlayer::branch);
    b.field("leaf", &flowerPlayer::leaf);
    b.field("leaf2", &flowerPlayer::leaf2);
    b.fieldRow("flower", &flowerPlayer::flowerParts, {.firstBare = true});
    b.field("waterParticle", &flowerPlayer::waterParticle);
    b.field("scissorsParticle", &flowerPlayer::scissorsParticle);
    b.field("winParticle", &flowerPlayer::winParticle);
    b.field("winButton", &flowerPlayer::winButton);
    b.field("resultText", &flowerPlayer::resultText);
    b.field("finishText", &flowerPlayer::finishText);
    b.field("levelText", &flowerPlayer::levelText);
    b.field("joystick", &flowerPlayer::joystick);
    b.field("desiredPos", &flowerPlayer::desiredPos);
    b.method("begin", &flowerPlayer::begin);
    b.method("next", &flowerPlayer::next);
}

void flowerPlayer::onWake() {
    level = shell::readLevel(services());
    services().setTimeScale(1.0f);
}

void flowerPlayer::onStart() {
    flowerCount = 0;
    checkFlower();
    services().levelStarted(std::to_string(level));
}

void flowerPlayer::onFrame() {
    // Steering works before the run begins too, so the player can pick a line.
    desiredPos = shell::steerInLane(object(), joystick, kRunner, frameTime(), done);
    // A step past either end is brought back here, a frame later; the plant keeps the
    // form the step gave it.
    flowerCount = pa::clamp(flowerCount, flower::kMinStage, flower::kMaxStage);
    shell::showLevel(levelText, level);
}

void flowerPlayer::onPhysicsStep() {
    shell::runForward(object(), kRunner, frameTime(), began, done);
}

void flowerPlayer::onContactBegin(pa::GameObject& other) {
    // A copy: the branches below hide the object, and each test stands on its own.
    const std::string tag = other.tag();
    if (tag == flower::tags::kScissors) takePickup(other, scissorsParticle, -1);
    if (tag == flower::tags::kWater) takePickup(other, waterParticle, +1);
    if (tag == flower::tags::kFinish) reachFinish();
}

void flowerPlayer::begin() {
    shell::beginRun(began, beginButton);
}

void flowerPlayer::next() {
    shell::loadNext(services(), level, flower::nextScenes());
}

void flowerPlayer::checkFlower() {
    const auto shown = flower::stageParts(flowerCount);
    if (!shown) return;
    const pa::Ref<pa::GameObject>* fixedParts[] = {&branch, &leaf, &leaf2};
    for (int i = 0; i < flower::kPartCount; ++i) {
        const pa::Ref<pa::GameObject>& part =
            i < flower::kBud ? *fixedParts[i] : flowerParts[i - flower::kBud];
        if (part) part->setActive(shown->test(static_cast<std::size_t>(i)));
    }
}

void flowerPlayer::takePickup(pa::GameObject& pickup, const pa::Template* effect, int step) {
    pickup.hide();
    if (effect)
        services().spawn(*effect, object().position() + kEffectOffset, pa::identityRotation());
    flowerCount += step;
    checkFlower();
}

void flowerPlayer::reachFinish() {
    pa::showIf(winParticle);
    pa::showIf(winButton);
    pa::setText(finishText, flower::verdict(flowerCount));
    pa::setText(resultText, pa::prefixedNumber("Growth stage ", flowerCount));
    shell::winLevel(services(), level, static_cast<float>(flowerCount));
}
