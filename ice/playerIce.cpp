#include "ice/playerIce.h"

#include <string>

#include "ice/IceTags.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiComponents.h"
#include "shell/LevelFlow.h"
#include "shell/ResultText.h"
#include "shell/Runner.h"

namespace {

// Where the obstacle burst appears, from the runner.
constexpr pa::Vec3 kObstacleEffectOffset{0.0f, 0.5f, 0.5f};

// Shows a pile slot in a scoop colour; a slot without a mesh or a colour the scene left
// unset keeps what it draws.
void showScoop(const pa::Ref<pa::GameObject>& slot, const pa::Material* colour) {
    if (!slot) return;
    slot->show();
    auto* mesh = slot->get<pa::MeshRenderer>();
    if (mesh && colour) mesh->setMaterial(colour);
}

const pa::Material* colourOf(const pa::Ref<pa::GameObject>& slot) {
    if (!slot) return nullptr;
    const auto* mesh = slot->get<pa::MeshRenderer>();
    return mesh ? mesh->material() : nullptr;
}

}  // namespace

void playerIce::bind(pa::ScriptBinder<playerIce>& b) {
    b.field("began", &playerIce::began);
    b.field("done", &playerIce::done);
    b.field("objCount", &playerIce::objCount);
    b.field("level", &playerIce::level);
    b.field("objBegin", &playerIce::objBegin);
    b.fieldRow("obj", &playerIce::obj);
    b.field("beginButton", &playerIce::beginButton);
    b.field("winButton", &playerIce::winButton);
    b.field("resultText", &playerIce::resultText);
    b.field("obstaclePar", &playerIce::obstaclePar);
    b.field("winPar", &playerIce::winPar);
    b.field("brown", &playerIce::brown);
    b.field("white", &playerIce::white);
    b.field("green", &playerIce::green);
    b.field("red", &playerIce::red);
    b.field("levelText", &playerIce::levelText);
    b.field("finishText", &playerIce::finishText);
    b.field("joystick", &playerIce::joystick);
    b.field("desiredPos", &playerIce::desiredPos);
    b.method("begin", &playerIce::begin);
    b.method("next", &playerIce::next);
    b.method("checkObj", &playerIce::checkObj);
}

void playerIce::onStart() {
    services().setTimeScale(1.0f);
    level = shell::readLevel(services());
}

void playerIce::onFrame() {
    // Steering works before the run begins too, so the player can pick a line.
    desiredPos = shell::steerInLane(object(), joystick, ice::kRunner, frameTime(), done);
    // An obstacle on an empty pile leaves the count at -1 until here.
    if (objCount < 0) objCount = 0;
    shell::showLevel(levelText, level);
    // Once per level, not once per frame: every frame would flood the publisher's data
    // with identical events for as long as the scene runs.
    if (!levelStartSent) {
        services().levelStarted(std::to_string(level));
        levelStartSent = true;
    }
}

void playerIce::onPhysicsStep() {
    shell::runForward(object(), ice::kRunner, frameTime(), began, done);
}

void playerIce::onContactBegin(pa::GameObject& other) {
    // A copy: the branches below may hide the object, and each test stands on its own.
    const std::string tag = other.tag();
    if (tag == ice::tags::kBrown) takeScoop(other, brown);
    if (tag == ice::tags::kWhite) takeScoop(other, white);
    if (tag == ice::tags::kRed) takeScoop(other, red);
    if (tag == ice::tags::kGreen) takeScoop(other, green);
    if (tag == ice::tags::kObstacle) hitObstacle(other);
    if (tag == ice::tags::kFinish) reachFinish();
}

void playerIce::begin() {
    shell::beginRun(began, beginButton);
}

void playerIce::next() {
    shell::loadNext(services(), level, ice::nextScenes());
}

void playerIce::checkObj() {
    if (objCount == 1) {
        pa::hideIf(objBegin);
    } else if (objCount == 2) {
        // Back to the single scoop, still in the first scoop's colour.
        pa::hideIf(obj[0]);
        pa::hideIf(obj[1]);
        pa::showIf(objBegin);
    } else if (objCount >= 3 && objCount <= ice::kPileSlots) {
        pa::hideIf(obj[objCount - 1]);
    }
    // Past a full pile the top scoop is not one of the slots: only the count drops.
    --objCount;
}

void playerIce::takeScoop(pa::GameObject& pickup, const pa::Material* colour) {
    pickup.hide();
    if (objCount == 0) {
        showScoop(objBegin, colour);
    } else if (objCount == 1) {
        // The single scoop becomes the pile's bottom two, the first keeping its colour.
        const pa::Material* first = colourOf(objBegin);
        pa::hideIf(objBegin);
        showScoop(obj[0], first);
        showScoop(obj[1], colour);
    } else if (objCount >= 2 && objCount < ice::kPileSlots) {
        showScoop(obj[objCount], colour);
    }
    // Counted even on a full pile.
    ++objCount;
}

void playerIce::hitObstacle(pa::GameObject& obstacle) {
    if (obstaclePar)
        services().spawn(*obstaclePar, object().position() + kObstacleEffectOffset,
                         pa::identityRotation());
    obstacle.hide();
    checkObj();
}

void playerIce::reachFinish() {
    pa::showIf(winPar);
    pa::showIf(winButton);
    pa::setText(finishText, ice::praise(objCount));
    pa::setText(resultText, shell::countOf(objCount, "scoop", "scoops"));
    shell::winLevel(services(), level, static_cast<float>(objCount));
}
