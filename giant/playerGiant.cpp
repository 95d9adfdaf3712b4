/*
 * Runs one giant level as a small state machine held in `began`, `done` and `attacking`. Contact
 * callbacks change the size, start fights, drain health and end the level, while the frame
 * callback turns drained health into lost size steps and a long enough quiet time into the end of
 * a fight. Every change of `size` is followed by `checkSize`, which keeps the body's scale in step
 * with it. Steering and walking both stop while `done` or `attacking` is set.
 */
#include "giant/playerGiant.h"

#include <string>

#include "giant/GiantRules.h"
#include "giant/GiantTags.h"
#include "giant/giantAttacker.h"
#include "giant/giantOpponent.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiComponents.h"
#include "shell/Animation.h"
#include "shell/LevelFlow.h"
#include "shell/Runner.h"

// The button, text, template and animation references get no value in this class, and `next` and
// `restart` have no caller in it; these names are how both are reached from outside.
void playerGiant::bind(pa::ScriptBinder<playerGiant>& b) {
    b.field("began", &playerGiant::began);
    b.field("done", &playerGiant::done);
    b.field("attacking", &playerGiant::attacking);
    b.field("beginButton", &playerGiant::beginButton);
    b.field("failButton", &playerGiant::failButton);
    b.field("winButton", &playerGiant::winButton);
    b.field("resultText", &playerGiant::resultText);
    b.field("lossText", &playerGiant::lossText);
    b.field("winPar", &playerGiant::winPar);
    b.field("bubHaha", &playerGiant::bubHaha);
    b.field("bubNo", &playerGiant::bubNo);
    b.field("bubNoOne", &playerGiant::bubNoOne);
    b.field("bodyPart", &playerGiant::bodyPart);
    b.field("bodyPart2", &playerGiant::bodyPart2);
    b.field("greenPar", &playerGiant::greenPar);
    b.field("size", &playerGiant::size);
    b.field("level", &playerGiant::level);
    b.field("idleTime", &playerGiant::idleTime);
    b.field("hp", &playerGiant::hp);
    b.field("animWalk", &playerGiant::animWalk);
    b.field("animIdle", &playerGiant::animIdle);
    b.field("animPunch", &playerGiant::animPunch);
    b.field("animDance", &playerGiant::animDance);
    b.field("levelText", &playerGiant::levelText);
    b.field("sizeText", &playerGiant::sizeText);
    b.field("joystick", &playerGiant::joystick);
    b.field("desiredPos", &playerGiant::desiredPos);
    b.method("begin", &playerGiant::begin);
    b.method("next", &playerGiant::next);
    b.method("restart", &playerGiant::restart);
    b.method("checkSize", &playerGiant::checkSize);
}

void playerGiant::onStart() {
    level = shell::readLevel(services());
    hp = giant::kFullHealth;
    // A loss leaves the time scale at 0, so a new start has to set it running again.
    services().setTimeScale(1.0f);
    size = giant::kStartSize;
    checkSize();
    play(animIdle);
    services().levelStarted(std::to_string(level));
}

void playerGiant::onFrame() {
    // The stick steers before the walk begins too, but not while fighting; the lane
    // holds always.
    desiredPos =
        shell::steerInLane(object(), joystick, giant::kRunner, frameTime(), done || attacking);
    // A loss in mid-fight leaves `attacking` set, and this count ignores the time scale. Without
    // the `done` test it would run on behind the fail screen until `endFight` played the walk and
    // spawned a bubble. At 60 frames a second the 144 quiet frames last 2.4 seconds, at 30 they
    // last 4.8.
    if (attacking && !done) idleTime += giant::kQuietPerFrame;
    if (idleTime > giant::kQuietLimit) endFight();
    // Health ran out at a size above 0 (or the frame after a loss): one size step goes.
    if (hp <= 0.0f) {
        burstGreen();
        --size;
        checkSize();
        // Damage beyond zero is not carried over: at size 3, health 0.2 less a hit of 0.6 gives
        // -0.4, and this frame leaves size 2 with health 100.
        hp = giant::kFullHealth;
    }
    shell::showLevel(levelText, level);
    // Written after the size step, so the label shows this frame's result.
    pa::setText(sizeText, pa::prefixedNumber("Size ", size));
}

void playerGiant::onPhysicsStep() {
    shell::runForward(object(), giant::kRunner, frameTime(), began, done || attacking);
}

void playerGiant::onContactBegin(pa::GameObject& other) {
    // Each test stands on its own, whatever the flags say.
    if (other.hasTag(giant::tags::kGood)) {
        size += giant::kGateStep;
        checkSize();
    }
    if (other.hasTag(giant::tags::kBad)) {
        size -= giant::kGateStep;
        checkSize();
    }
    if (other.hasTag(giant::tags::kFightZone)) enterFightZone(other);
    if (other.hasTag(giant::tags::kFinish)) reachFinish();
}

void playerGiant::onContactStay(pa::GameObject& other) {
    if (!other.hasTag(giant::tags::kOpponent)) return;
    idleTime = 0.0f;
    play(animPunch);
    pa::Random& random = services().random();
    if (auto* opponent = other.script<giantOpponent>())
        opponent->hp -= random.range(giant::kOpponentDamageMin, giant::kOpponentDamageMax);
    // Each opponent in contact takes its own share in every step. Against a single one a full
    // giant lasts about 154 to 182 steps, the opponent about 100 to 125; five at once drain the
    // giant five times as fast.
    hp -= random.range(giant::kGiantDamageMin, giant::kGiantDamageMax);
    // Above size 0 the next frame takes the size step instead. A level ends once: a
    // second opponent in the same step finds it over.
    if (hp <= 0.0f && size <= 0 && !done) lose();
}

void playerGiant::begin() {
    shell::beginRun(began, beginButton);
    play(animWalk);
}

void playerGiant::next() {
    shell::loadNext(services(), level, giant::nextScenes());
}

void playerGiant::restart() {
    shell::restart(services());
}

// `applySize` may rewrite `size` itself: a bad gate at 4 gives -1, which becomes 0 with scale 0.5.
// Outside the table both stay as they are, so a good gate at 21 leaves size 26 at the scale of 21.
void playerGiant::checkSize() {
    if (std::optional<float> scale = giant::applySize(size))
        object().setLocalScale(pa::Vec3(*scale));
}

void playerGiant::enterFightZone(pa::GameObject& zone) {
    const pa::Vec3 p = object().position();
    // Centring comes before `attack`, because the opponents head for where the giant stands at
    // that call; up to 1.7 units off centre, they would be sent to the old spot.
    object().setPosition({0.0f, p.y, p.z});
    if (auto* attacker = zone.script<giantAttacker>()) attacker->attack();
    attacking = true;
    play(animIdle);
}

void playerGiant::reachFinish() {
    done = true;
    play(animDance);
    pa::setText(resultText, pa::prefixedNumber("Size ", size));
    pa::showIf(winButton);
    pa::showIf(winPar);
    shell::saveLevelWon(services(), level);
    services().levelFinished(true, static_cast<float>(size));
}

void playerGiant::endFight() {
    idleTime = 0.0f;
    attacking = false;
    object().setRotation(pa::identityRotation());
    play(animWalk);
    // Damage short of a whole size step is forgiven: a giant leaving the fight with 40 health
    // enters the next with 100.
    hp = giant::kFullHealth;
    say(services().random().range(0, 2) == 0 ? bubHaha : bubNoOne);
}

// `done` is set first, so further contacts in this physics step cannot lose the level again.
// Health is left at or below 0 here, which is why the next frame still takes its size step; the
// score is read before that.
void playerGiant::lose() {
    done = true;
    services().setTimeScale(0.0f);
    say(bubNo);
    pa::hideIf(bodyPart);
    pa::hideIf(bodyPart2);
    burstGreen();
    pa::setText(lossText, pa::prefixedNumber("Size ", size));
    pa::showIf(failButton);
    services().levelFinished(false, static_cast<float>(size));
}

void playerGiant::say(const pa::Template* bubble) {
    if (bubble)
        services().spawn(*bubble, object().position() + giant::kBubbleOffset,
                         pa::identityRotation(), &object());
}

// Spawned without a parent, unlike the bubbles, so the burst stays where the giant was. The offset
// is the same at every scale.
void playerGiant::burstGreen() {
    if (greenPar)
        services().spawn(*greenPar, object().position() + giant::kBurstOffset,
                         pa::identityRotation());
}

void playerGiant::play(const pa::AnimController* controller) {
    shell::playAnimation(object(), controller);
}
