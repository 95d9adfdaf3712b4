#include "burger/burgerPlayer.h"
#include "burger/BurgerTags.h"

#include <string>

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/Template.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiComponents.h"
#include "shell/LevelFlow.h"
#include "shell/ResultText.h"
#include "shell/Runner.h"

namespace {

// Steering at 10 a second, the run at 8, the lane 1.7 either side of the track.
constexpr shell::RunnerRules kRunner = shell::symmetricLane(10.0f, 8.0f, 1.7f);
// Where the obstacle effect appears, from the player.
constexpr pa::Vec3 kObstacleEffectOffset{0.0f, 0.5f, 0.5f};

}  // namespace

void burgerPlayer::bind(pa::ScriptBinder<burgerPlayer>& b) {
    b.field("began", &burgerPlayer::began);
    b.field("done", &burgerPlayer::done);
    b.field("meat", &burgerPlayer::meat);
    b.field("cheese", &burgerPlayer::cheese);
    b.field("greens", &burgerPlayer::greens);
    b.field("tomato", &burgerPlayer::tomato);
    b.field("burgerHead", &burgerPlayer::burgerHead);
    b.field("obstaclePar", &burgerPlayer::obstaclePar);
    b.field("winPar", &burgerPlayer::winPar);
    b.field("beginButton", &burgerPlayer::beginButton);
    b.field("winButton", &burgerPlayer::winButton);
    b.field("resultText", &burgerPlayer::resultText);
    b.fieldRow("obj", &burgerPlayer::obj);
    b.field("objectCount", &burgerPlayer::objectCount);
    b.field("level", &burgerPlayer::level);
    b.field("finishText", &burgerPlayer::finishText);
    b.field("levelText", &burgerPlayer::levelText);
    b.field("joystick", &burgerPlayer::joystick);
    b.field("desiredPos", &burgerPlayer::desiredPos);
    b.method("begin", &burgerPlayer::begin);
    b.method("next", &burgerPlayer::next);
}

void burgerPlayer::onStart() {
    level = shell::startLevel(services());
}

void burgerPlayer::onFrame() {
    // Steering works before the run begins too, so the player can pick a line.
    desiredPos = shell::steerInLane(object(), joystick, kRunner, frameTime(), done);
    shell::showLevel(levelText, level);
}

void burgerPlayer::onPhysicsStep() {
    shell::runForward(object(), kRunner, frameTime(), began, done);
}

void burgerPlayer::onContactBegin(pa::GameObject& other) {
    // A copy: the branches below may hide the object, and each test stands on its own.
    const std::string tag = other.tag();
    if (tag == burger::tags::kMeat) takeIngredient(other, meat);
    if (tag == burger::tags::kCheese) takeIngredient(other, cheese);
    if (tag == burger::tags::kTomato) takeIngredient(other, tomato);
    if (tag == burger::tags::kGreens) takeIngredient(other, greens);
    if (tag == burger::tags::kObstacle) hitObstacle(other);
    if (tag == burger::tags::kFinish) reachFinish();
}

void burgerPlayer::begin() {
    shell::beginRun(began, beginButton);
}

void burgerPlayer::next() {
    shell::loadNext(services(), level, burger::nextScenes());
}

void burgerPlayer::takeIngredient(pa::GameObject& pickup, const pa::Template* layer) {
    pickup.hide();
    if (objectCount >= 0 && objectCount < burger::kStackSlots && layer) {
        const pa::Vec3 at =
            object().position() + pa::Vec3(0.0f, burger::layerHeight(objectCount), 0.0f);
        obj[objectCount] = &services().spawn(*layer, at, pa::identityRotation());
    }
    // Counted even on a full stack: the score keeps rising.
    ++objectCount;
}

void burgerPlayer::hitObstacle(pa::GameObject& obstacle) {
    obstacle.hide();
    if (obstaclePar)
        services().spawn(*obstaclePar, object().position() + kObstacleEffectOffset,
                         pa::identityRotation());
    // Past a full stack the top layer is not one of the slots, so nothing comes off.
    if (objectCount >= 1 && objectCount <= burger::kStackSlots) {
        // The layer stays in its slot, hidden, until a new one is spawned there.
        pa::hideIf(obj[objectCount - 1]);
        --objectCount;
    }
}

void burgerPlayer::reachFinish() {
    pa::showIf(winPar);
    pa::showIf(winButton);
    pa::setText(finishText, burger::sizeVerdict(objectCount));
    pa::setText(resultText, shell::countOf(objectCount, "layer", "layers"));
    shell::winLevel(services(), level, static_cast<float>(objectCount));
    if (objectCount >= 0 && objectCount <= burger::kStackSlots && burgerHead) {
        const pa::Vec3 at =
            object().position() + pa::Vec3(0.0f, burger::layerHeight(objectCount), 0.0f);
        services().spawn(*burgerHead, at, pa::identityRotation());
    }
}
