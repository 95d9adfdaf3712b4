#include "cake/playerCake.h"

#include "cake/CakeTags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiComponents.h"
#include "shell/CountRow.h"
#include "shell/LevelFlow.h"
#include "shell/ResultText.h"
#include "shell/Runner.h"

void playerCake::bind(pa::ScriptBinder<playerCake>& b) {
    const pa::ScriptBinder<playerCake>::RowNames bare{.firstBare = true};
    b.field("began", &playerCake::began);
    b.field("done", &playerCake::done);
    b.field("beginButton", &playerCake::beginButton);
    b.field("finishButton", &playerCake::finishButton);
    b.field("resultText", &playerCake::resultText);
    b.field("finishPar", &playerCake::finishPar);
    b.fieldRow("cake", &playerCake::cake, bare);
    b.fieldRow("cake10straw", &playerCake::cake10straw, bare);
    b.fieldRow("cake10kiwi", &playerCake::cake10kiwi, bare);
    b.fieldRow("cake9straw", &playerCake::cake9straw, bare);
    b.fieldRow("cake9kiwi", &playerCake::cake9kiwi, bare);
    b.fieldRow("cake8straw", &playerCake::cake8straw, bare);
    b.fieldRow("cake8kiwi", &playerCake::cake8kiwi, bare);
    b.fieldRow("cake7straw", &playerCake::cake7straw, bare);
    b.fieldRow("cake7kiwi", &playerCake::cake7kiwi, bare);
    b.field("level", &playerCake::level);
    b.field("cakeCount", &playerCake::cakeCount);
    b.field("strawCount", &playerCake::strawCount);
    b.field("kiwiCount", &playerCake::kiwiCount);
    b.field("joystick", &playerCake::joystick);
    b.field("desiredPos", &playerCake::desiredPos);
    b.method("begin", &playerCake::begin);
    b.method("next", &playerCake::next);
    b.method("checkCake", &playerCake::checkCake);
    b.method("checkStraw", &playerCake::checkStraw);
    b.method("checkKiwi", &playerCake::checkKiwi);
}

void playerCake::onStart() {
    // The cake starts bare, whatever the scene shows.
    cakeCount = 0;
    checkCake();
    level = shell::startLevel(services());
}

void playerCake::onFrame() {
    // Steering works before the run begins too, so the player can pick a line.
    desiredPos = shell::steerInLane(object(), joystick, cake::kRunner, frameTime(), done);
    // An obstacle at one layer leaves the count at -1 until here; the layer it showed stays
    // until the next change.
    if (cakeCount < 0) cakeCount = 0;
}

void playerCake::onPhysicsStep() {
    shell::runForward(object(), cake::kRunner, frameTime(), began, done);
}

void playerCake::onContactBegin(pa::GameObject& other) {
    // Each test stands on its own.
    if (other.hasTag(cake::tags::kGood)) {
        other.hide();
        ++cakeCount;
        checkCake();
    }
    if (other.hasTag(cake::tags::kStraw)) {
        other.hide();
        ++strawCount;
        checkStraw();
    }
    if (other.hasTag(cake::tags::kKiwi)) {
        other.hide();
        ++kiwiCount;
        checkKiwi();
    }
    // Obstacles stay on the track.
    if (other.hasTag(cake::tags::kObstacle)) {
        cakeCount -= cake::kObstacleLayers;
        checkCake();
    }
    if (other.hasTag(cake::tags::kFinish)) reachFinish();
}

void playerCake::begin() {
    shell::beginRun(began, beginButton);
}

void playerCake::next() {
    shell::loadNext(services(), level, cake::nextScenes());
}

void playerCake::checkCake() {
    shell::showCount(cake, cakeCount);
}

void playerCake::checkStraw() {
    decorate(topDecorated().straws, strawCount);
}

void playerCake::checkKiwi() {
    decorate(topDecorated().kiwis, kiwiCount);
}

playerCake::LayerSlots playerCake::topDecorated() const {
    // Layers 10, 9, 8 and 7, in the order they are tried.
    const LayerSlots slots[] = {{cake10straw, cake10kiwi},
                                {cake9straw, cake9kiwi},
                                {cake8straw, cake8kiwi},
                                {cake7straw, cake7kiwi}};
    for (std::size_t k = 0; k < std::size(slots); ++k) {
        const pa::Ref<pa::GameObject>& layer = cake[cake::kLayers - 1 - k];
        // The layer's own flag: a layer left unset in the scene is never the target.
        if (layer && layer->activeSelf()) return slots[k];
    }
    return {};
}

void playerCake::decorate(std::span<const pa::Ref<pa::GameObject>> slots, int n) {
    // Decorations are never taken off again, also when their layer goes.
    if (n >= 1 && static_cast<std::size_t>(n) <= slots.size()) pa::showIf(slots[n - 1]);
}

void playerCake::reachFinish() {
    pa::setText(resultText, shell::countOf(cakeCount, "layer", "layers"));
    pa::showIf(finishButton);
    pa::showIf(finishPar);
    shell::winLevel(services(), level, static_cast<float>(cakeCount));
}
