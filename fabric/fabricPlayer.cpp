/*
 * Runs a cutting level from the cutter's side. Physics steps move the cutter by keys or direction
 * flags and then clamp it to the fabric, contacts set parts falling, and frames show the counts
 * and decide the result. The counters are raised by fabricFall a delay after the touch, so a win
 * or loss follows the count, not the contact. The bounds are taken once, at start, from where the
 * parts stand then.
 */
#include "fabric/fabricPlayer.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "fabric/FabricRules.h"
#include "fabric/FabricTags.h"
#include "fabric/fabricFall.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/input/Keys.h"
#include "platform/ui/UiComponents.h"
#include "shell/LevelFlow.h"
#include "shell/ResultText.h"

void fabricPlayer::bind(pa::ScriptBinder<fabricPlayer>& b) {
    b.field("goodCount", &fabricPlayer::goodCount);
    b.field("mustCount", &fabricPlayer::mustCount);
    b.field("goodText", &fabricPlayer::goodText);
    b.field("mustText", &fabricPlayer::mustText);
    b.field("levelText", &fabricPlayer::levelText);
    b.field("goalText", &fabricPlayer::goalText);
    b.field("defCanvas", &fabricPlayer::defCanvas);
    b.field("failCanvas", &fabricPlayer::failCanvas);
    b.field("winCanvas", &fabricPlayer::winCanvas);
    b.field("resultText", &fabricPlayer::resultText);
    b.field("winParticle", &fabricPlayer::winParticle);
    b.field("goUp", &fabricPlayer::goUp);
    b.field("goDown", &fabricPlayer::goDown);
    b.field("goRight", &fabricPlayer::goRight);
    b.field("goLeft", &fabricPlayer::goLeft);
    b.field("done", &fabricPlayer::done);
    b.field("wrongCutEffect", &fabricPlayer::wrongCutEffect);
    b.field("level", &fabricPlayer::level);
    b.method("callUp", &fabricPlayer::callUp);
    b.method("callDown", &fabricPlayer::callDown);
    b.method("callLeft", &fabricPlayer::callLeft);
    b.method("callRight", &fabricPlayer::callRight);
    b.method("callCancel", &fabricPlayer::callCancel);
    b.method("restart", &fabricPlayer::restart);
    b.method("next", &fabricPlayer::next);
}

void fabricPlayer::onStart() {
    level = shell::startLevel(services());
    findBounds();
    // A scene without a goal keeps the goal text it was set up with.
    if (std::optional<int> goal = fabric::goalOf(services().sceneName()))
        pa::setText(goalText, pa::prefixedNumber("Goal ", *goal));
}

void fabricPlayer::onFrame() {
    pa::setText(goodText, pa::prefixedNumber("Good ", goodCount));
    pa::setText(mustText, pa::prefixedNumber("Must ", mustCount));
    shell::showLevel(levelText, level);
    // The loss steps come first and do not stop the win: a frame that reaches both records
    // the win, and the win panel is the one left showing. Once won, the level is over.
    if (done) return;
    // A loss leaves `done` false, so these steps run again on each later frame; they must stay
    // harmless when repeated.
    if (fabric::tooManyWrongCuts(goodCount)) loseLevel();
    if (fabric::goalReached(services().sceneName(), mustCount)) winLevel();
}

void fabricPlayer::onPhysicsStep() {
    const pa::Keys& keys = services().keys();
    // A frame time of 0.02 s gives a step of 0.02 units; a diagonal is not scaled down and covers
    // about 0.028.
    const float step = fabric::kCutterSpeed * frameTime();
    // Each held direction adds its own step, so two make a diagonal and opposite ones
    // cancel.
    if (keys.held("w") || goUp) object().translate({0.0f, 0.0f, step}, pa::Space::Self);
    if (keys.held("d") || goRight) object().translate({step, 0.0f, 0.0f}, pa::Space::Self);
    if (keys.held("a") || goLeft) object().translate({-step, 0.0f, 0.0f}, pa::Space::Self);
    if (keys.held("s") || goDown) object().translate({0.0f, 0.0f, -step}, pa::Space::Self);
    // Clamped once after all four moves, because they follow the cutter's own axes while the box
    // lies along the world's.
    keepInBounds();
}

void fabricPlayer::onContactBegin(pa::GameObject& other) {
    if (!other.hasTag(fabric::tags::kFabricPart)) return;
    // The tag alone is not enough: a tagged object without the script is ignored.
    auto* part = other.script<fabricFall>();
    if (!part) return;
    part->fallIt();
    if (part->good) {
        // Hidden first, so an effect still showing from the last wrong cut is switched on anew. It
        // comes at the touch, ahead of the count.
        pa::hideIf(wrongCutEffect);
        pa::showIf(wrongCutEffect);
    }
}

// The flag holds until callCancel, so the cutter keeps moving between calls and directions can add
// up.
void fabricPlayer::callUp() {
    goUp = true;
}

void fabricPlayer::callDown() {
    goDown = true;
}

void fabricPlayer::callLeft() {
    goLeft = true;
}

void fabricPlayer::callRight() {
    goRight = true;
}

// Drops all four directions together; held keys still steer.
void fabricPlayer::callCancel() {
    goUp = false;
    goDown = false;
    goRight = false;
    goLeft = false;
}

void fabricPlayer::restart() {
    shell::restart(services());
}

void fabricPlayer::next() {
    // Chosen by the level read at start, whatever winLevel has saved since.
    shell::loadNext(services(), level, fabric::nextScenes());
}

void fabricPlayer::findBounds() {
    std::vector<pa::GameObject*> parts;
    services().findAllWithTag(fabric::tags::kFabricPart, parts);
    for (const pa::GameObject* part : parts) {
        const pa::Vec3 p = part->position();
        // The first part seeds both corners, so the box never stretches to the world origin. Parts
        // at x 2.0 and 5.0 give 1.7 to 5.3.
        if (!bounded) boundMin = boundMax = p;
        bounded = true;
        boundMin.x = std::min(boundMin.x, p.x - fabric::kFabricMargin);
        boundMin.z = std::min(boundMin.z, p.z - fabric::kFabricMargin);
        boundMax.x = std::max(boundMax.x, p.x + fabric::kFabricMargin);
        boundMax.z = std::max(boundMax.z, p.z + fabric::kFabricMargin);
    }
}

void fabricPlayer::keepInBounds() {
    // With no parts found there is no box to clamp to, and the cutter moves freely.
    if (!bounded) return;
    pa::Vec3 p = object().position();
    // Each axis is clamped alone, so a cutter pushed diagonally against an edge slides along it;
    // its height stays as it is.
    p.x = std::clamp(p.x, boundMin.x, boundMax.x);
    p.z = std::clamp(p.z, boundMin.z, boundMax.z);
    object().setPosition(p);
}

void fabricPlayer::loseLevel() {
    // Parts still dropping wait with everything else while the time scale is 0.
    pa::showIf(failCanvas);
    pa::hideIf(defCanvas);
    services().setTimeScale(0.0f);
}

void fabricPlayer::winLevel() {
    // A loss met in the same frame gives way: its panel would cover the next button.
    pa::hideIf(failCanvas);
    pa::setText(resultText, shell::countOf(mustCount, "red part cut", "red parts cut"));
    pa::showIf(winCanvas);
    pa::showIf(winParticle);
    pa::hideIf(defCanvas);
    services().setTimeScale(0.0f);
    services().levelFinished(true, static_cast<float>(mustCount));
    // The count stays at the goal, so without this flag the next frame would report and save the
    // win again.
    done = true;
    shell::saveLevelWon(services(), level);
}
