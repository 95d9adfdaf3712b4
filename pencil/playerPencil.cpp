/*
 * Turns contacts into size steps, and each size into a scale or an end of the level. Tiles, pens
 * and obstacles go through `changeSize` to `resize`, which rescales the pencil or, for a size
 * without a scale, calls `win` or `fail` by `finished`. Two flags mark the end: `ended_` is set by
 * either ending and blocks a second result, while `done` is set by a win alone and stops the
 * steering.
 */
#include "pencil/playerPencil.h"

#include <optional>
#include <string>

#include "pencil/PencilRules.h"
#include "pencil/PencilTags.h"
#include "pencil/paperObj.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiComponents.h"
#include "shell/LevelFlow.h"
#include "shell/Runner.h"

void playerPencil::bind(pa::ScriptBinder<playerPencil>& b) {
    b.field("began", &playerPencil::began);
    b.field("done", &playerPencil::done);
    b.field("finished", &playerPencil::finished);
    b.field("level", &playerPencil::level);
    b.field("size", &playerPencil::size);
    b.field("beginButton", &playerPencil::beginButton);
    b.field("failButton", &playerPencil::failButton);
    b.field("lossTitle", &playerPencil::lossTitle);
    b.field("lossText", &playerPencil::lossText);
    b.field("winButton", &playerPencil::winButton);
    b.field("resultText", &playerPencil::resultText);
    b.field("winPar", &playerPencil::winPar);
    b.field("part1", &playerPencil::part1);
    b.field("part2", &playerPencil::part2);
    b.field("levelText", &playerPencil::levelText);
    b.field("sizeText", &playerPencil::sizeText);
    b.field("matBlack", &playerPencil::matBlack);
    b.field("joystick", &playerPencil::joystick);
    b.field("desiredPos", &playerPencil::desiredPos);
    b.method("begin", &playerPencil::begin);
    b.method("next", &playerPencil::next);
    b.method("restart", &playerPencil::restart);
    b.method("resize", &playerPencil::resize);
}

void playerPencil::onStart() {
    // The size must be set before `resize`: the field's initial 0 has no scale and would fail the
    // level at once. Size 10 gives a width of 0.12 + 0.01 * 10 = 0.22, so a scale of (0.11, 0.22,
    // 0.22).
    size = pencil::kStartSize;
    resize();
    level = shell::startLevel(services());
}

void playerPencil::onFrame() {
    // The stick steers before the carrier drives too, but not once won; the lane holds
    // always.
    desiredPos = shell::steerInLane(object(), joystick, pencil::kRunner, frameTime(), done);
    shell::showLevel(levelText, level);
    pa::setText(sizeText,
                pa::prefixedNumber("Size ", size) + " / " + pa::formatNumber(pencil::kMaxSize));
}

void playerPencil::onContactBegin(pa::GameObject& other) {
    // A copy: the branches below may hide the object, and each test stands on its own.
    const std::string tag = other.tag();
    if (tag == pencil::tags::kPaper) drawOn(other);
    // A pen at size 25 gives 30, the largest that still has a scale; at 26 it gives 31 and ends
    // the level.
    if (tag == pencil::tags::kPen) {
        other.hide();
        changeSize(pencil::kPenStep);
    }
    // A bad pen at size 10 leaves 1, the smallest with a scale; at 9 it leaves 0 and ends the
    // level. Obstacles take the same step.
    if (tag == pencil::tags::kPenBad) {
        other.hide();
        changeSize(pencil::kPenBadStep);
    }
    if (tag == pencil::tags::kObstacle) {
        other.hide();
        changeSize(pencil::kObstacleStep);
    }
    // The pencil drives on past the finish and draws until it is used up.
    if (tag == pencil::tags::kFinish) finished = true;
}

void playerPencil::begin() {
    shell::beginRun(began, beginButton);
}

void playerPencil::next() {
    shell::loadNext(services(), level, pencil::nextScenes());
}

void playerPencil::restart() {
    shell::restart(services());
}

void playerPencil::resize() {
    // The lookup doubles as the range test, since it yields a scale for sizes 1 to 30 and nothing
    // otherwise.
    if (std::optional<pa::Vec3> scale = pencil::scaleForSize(size)) {
        object().setLocalScale(*scale);
        return;
    }
    // Out of range the scale stays as it was and the level ends.
    if (ended_) return;
    ended_ = true;
    // The finish alone decides the result, not which limit was crossed: past it, 31 wins just as 0
    // does.
    if (finished)
        win();
    else
        fail();
}

// The tile stays visible in black until its delayed hiding. It keeps its tag, so touching it again
// before then costs another step. The step is taken even if the tile has no mesh or no `paperObj`.
void playerPencil::drawOn(pa::GameObject& tile) {
    auto* mesh = tile.get<pa::MeshRenderer>();
    if (mesh && matBlack) mesh->setMaterial(matBlack);
    if (auto* paper = tile.script<paperObj>()) paper->destroyIt();
    changeSize(pencil::kPaperStep);
}

// The size is deliberately not clamped: leaving the range is what ends the level, so 3 with a step
// of -9 becomes -6 and stays so.
void playerPencil::changeSize(int step) {
    size += step;
    resize();
}

void playerPencil::win() {
    // The clock keeps running: the pencil stands on its last drawing.
    done = true;
    // The text and the score both take the size as it stands, which can be 0 or negative after the
    // last step.
    pa::setText(resultText, pa::prefixedNumber("Size ", size));
    pa::showIf(winButton);
    pa::showIf(winPar);
    shell::winLevel(services(), level, static_cast<float>(size), false);
}

void playerPencil::fail() {
    // `done` stays unset; the frozen clock stops everything.
    services().setTimeScale(0.0f);
    // Reached from `resize` with a size below 1 or above 30, so whatever is not worn down is too
    // long, and two texts are enough.
    const bool used = size < pencil::kMinSize;
    pa::setText(lossTitle, used ? "WORN DOWN!" : "TOO LONG!");
    pa::setText(lossText, used ? "The pencil wore away before the finish"
                               : pa::prefixedNumber("Size ", size) + ": over 30 breaks the pencil");
    pa::showIf(failButton);
    pa::hideIf(part1);
    pa::hideIf(part2);
    services().levelFinished(false, static_cast<float>(size));
}
