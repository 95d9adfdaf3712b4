/*
 * Drives the player through one run, from the begin button to a win or a loss. Frames steer the
 * object and refresh the health bar and labels, while physics steps walk it forward once the run
 * has begun. Contacts change the health and the month. The run ends in fail, when a frame finds
 * the health used up, or in reachFinish, on touching the finish; both set done, which steering,
 * walking and the fail check read.
 */
#include "pregnancy/playerPreg.h"

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/render/RenderAssets.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiComponents.h"
#include "pregnancy/PregnancyTags.h"
#include "shell/Animation.h"
#include "shell/LevelFlow.h"
#include "shell/Runner.h"

// The strings are the names by which scene files reach these members, such as a button's "method":
// "begin", so they must change together with the scenes.
void playerPreg::bind(pa::ScriptBinder<playerPreg>& b) {
    b.field("began", &playerPreg::began);
    b.field("done", &playerPreg::done);
    b.field("beginButton", &playerPreg::beginButton);
    b.field("finishButton", &playerPreg::finishButton);
    b.field("resultText", &playerPreg::resultText);
    b.field("failButton", &playerPreg::failButton);
    b.field("pregCanvas", &playerPreg::pregCanvas);
    b.field("cam1", &playerPreg::cam1);
    b.field("cam2", &playerPreg::cam2);
    // With firstBare the row's first name has no number: ball, ball2 ... ball6, against bar1 ...
    // bar11 for the bar.
    b.fieldRow("ball", &playerPreg::ball, {.firstBare = true});
    b.field("level", &playerPreg::level);
    b.field("month", &playerPreg::month);
    b.field("health", &playerPreg::health);
    b.field("animWalk", &playerPreg::animWalk);
    b.field("animIdle", &playerPreg::animIdle);
    b.field("healthBar", &playerPreg::healthBar);
    b.fieldRow("bar", &playerPreg::bar);
    b.field("levelText", &playerPreg::levelText);
    b.field("timeText", &playerPreg::timeText);
    b.field("joystick", &playerPreg::joystick);
    b.field("desiredPos", &playerPreg::desiredPos);
    b.method("begin", &playerPreg::begin);
    b.method("next", &playerPreg::next);
    b.method("restart", &playerPreg::restart);
    b.method("checkMonth", &playerPreg::checkMonth);
}

void playerPreg::onStart() {
    shell::playAnimation(object(), animIdle);
    level = shell::startLevel(services());
}

void playerPreg::onFrame() {
    // The stick steers before the walk begins too; the band holds always.
    desiredPos = shell::steerInLane(object(), joystick, pregnancy::kRunner, frameTime(), done);
    // A step the scene left without a sprite keeps the picture as it is.
    const pa::Sprite* step = bar[pregnancy::barStep(health)];
    // Health 45 first reaches the bound 90 - 50 = 40, so it selects bar[5], the field bar6.
    if (healthBar && step) healthBar->sprite = step;
    // Tested once a frame and not at the pickup, so contacts between two frames count together: 12
    // - 15 + 4 = 1 walks on. The bar was set just above, so a failing frame already has the empty
    // step. The done test keeps fail to one call and out of a finished run.
    if (health <= 0.0f && !done) fail();
    pa::setText(timeText, pregnancy::monthLabel(month));
    shell::showLevel(levelText, level);
}

void playerPreg::onPhysicsStep() {
    shell::runForward(object(), pregnancy::kRunner, frameTime(), began, done);
}

void playerPreg::onContactBegin(pa::GameObject& other) {
    // Each test stands on its own.
    if (other.hasTag(pregnancy::tags::kGood)) {
        other.hide();
        health += pregnancy::kGoodHealth;
    }
    if (other.hasTag(pregnancy::tags::kBad)) {
        other.hide();
        health += pregnancy::kBadHealth;
    }
    if (other.hasTag(pregnancy::tags::kMonth)) {
        other.hide();
        // The month goes up before the check, so from month 1 the first pickup gives 2 and reveals
        // ball[0], and the next gives 3 and reveals nothing.
        ++month;
        checkMonth();
    }
    if (other.hasTag(pregnancy::tags::kFinish)) reachFinish();
}

void playerPreg::begin() {
    shell::beginRun(began, beginButton);
    shell::playAnimation(object(), animWalk);
    pa::showIf(pregCanvas);
}

void playerPreg::next() {
    shell::loadNext(services(), level, pregnancy::nextScenes());
}

void playerPreg::restart() {
    shell::restart(services());
}

void playerPreg::checkMonth() {
    // Later months never hide what earlier ones revealed.
    const int growth = pregnancy::growthForMonth(month);
    // Months without a growth object, such as 3, 8 or 10, give -1, which must not index the array.
    if (growth >= 0) pa::showIf(ball[growth]);
}

void playerPreg::fail() {
    done = true;
    services().setTimeScale(0.0f);
    pa::showIf(failButton);
    pa::hideIf(pregCanvas);
    // The health can be below zero here, 10 - 15 = -5 for example, but a loss passes a plain 0.
    services().levelFinished(false, 0.0f);
    // Goes through the whole row, so it need not know which months were reached.
    for (const auto& growth : ball)
        pa::hideIf(growth);
}

void playerPreg::reachFinish() {
    // The time scale stays at 1: she stands at the finish while the finish camera looks on.
    done = true;
    pa::hideIf(cam1);
    pa::showIf(cam2);
    pa::hideIf(pregCanvas);
    pa::setText(resultText, pa::prefixedNumber("Health ", health));
    pa::showIf(finishButton);
    // The health passed on is the same value the result text has just been given.
    shell::winLevel(services(), level, health, false);
}
