#include "burger/burgerPlayer.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiComponents.h"
#include "shell/LevelFlow.h"

namespace {

// Joystick steering, world units per second at full tilt.
constexpr float kSteerSpeed = 10.0f;
// Forward run, world units per second.
constexpr float kRunSpeed = 8.0f;
// The lane: world x stays within +-kLaneHalfWidth.
constexpr float kLaneHalfWidth = 1.7f;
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
    level = shell::startLevel(engine());
}

void burgerPlayer::onFrame() {
    pa::GameObject& self = object();
    // Steering works before the run begins too, so the player can pick a line.
    if (!done) {
        // Axis times speed, then times the frame time: that order, so the step rounds the
        // same way at every tilt.
        const float dt = frameTime();
        desiredPos = joystick ? pa::Vec3(joystick->horizontal() * kSteerSpeed * dt, 0.0f,
                                         joystick->vertical() * kSteerSpeed * dt)
                              : pa::Vec3(0.0f);
        self.setPosition(self.position() + desiredPos);
    }
    pa::Vec3 p = self.position();
    const float x = std::clamp(p.x, -kLaneHalfWidth, kLaneHalfWidth);
    if (x != p.x) self.setPosition({x, p.y, p.z});
    if (levelText) levelText->text = shell::levelLabel(level);
}

void burgerPlayer::onPhysicsStep() {
    if (began && !done) object().translate({0.0f, 0.0f, kRunSpeed * frameTime()}, pa::Space::Self);
}

void burgerPlayer::onContactBegin(pa::GameObject& other) {
    // A copy: the branches below may hide the object, and each test stands on its own.
    const std::string tag = other.tag();
    if (tag == "meat") takeIngredient(other, meat);
    if (tag == "cheese") takeIngredient(other, cheese);
    if (tag == "tomato") takeIngredient(other, tomato);
    if (tag == "greens") takeIngredient(other, greens);
    if (tag == "obstacle") hitObstacle(other);
    if (tag == "finish") reachFinish();
}

void burgerPlayer::begin() {
    began = true;
    if (beginButton) beginButton->hide();
}

void burgerPlayer::next() {
    shell::loadNext(engine(), level, burger::nextScenes());
}

void burgerPlayer::takeIngredient(pa::GameObject& pickup, const pa::Template* layer) {
    pickup.hide();
    if (objectCount >= 0 && objectCount < burger::kStackSlots && layer) {
        const pa::Vec3 at =
            object().position() + pa::Vec3(0.0f, burger::layerHeight(objectCount), 0.0f);
        obj[objectCount] = &scene().spawn(*layer, at, pa::identityRotation());
    }
    // Counted even on a full stack: the score keeps rising.
    ++objectCount;
}

void burgerPlayer::hitObstacle(pa::GameObject& obstacle) {
    obstacle.hide();
    if (obstaclePar)
        scene().spawn(*obstaclePar, object().position() + kObstacleEffectOffset,
                      pa::identityRotation());
    // Past a full stack the top layer is not one of the slots, so nothing comes off.
    if (objectCount >= 1 && objectCount <= burger::kStackSlots) {
        // The layer stays in its slot, hidden, until a new one is spawned there.
        if (pa::GameObject* top = obj[objectCount - 1]) top->hide();
        --objectCount;
    }
}

void burgerPlayer::reachFinish() {
    if (winPar) winPar->show();
    if (winButton) winButton->show();
    engine().setTimeScale(0.0f);
    shell::saveLevelWon(engine(), level);
    if (finishText) finishText->text = burger::sizeVerdict(objectCount);
    engine().levelFinished(true, static_cast<float>(objectCount));
    if (objectCount >= 0 && objectCount <= burger::kStackSlots && burgerHead) {
        const pa::Vec3 at =
            object().position() + pa::Vec3(0.0f, burger::layerHeight(objectCount), 0.0f);
        scene().spawn(*burgerHead, at, pa::identityRotation());
    }
}
