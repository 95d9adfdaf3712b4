/*
 * Runs a minion as a cycle of walking and fighting, with `side_` supplying what differs between
 * the armies. Each frame refreshes `testMinion`, which tells the planning methods whether to seek
 * a foe or deal with the ancient. Contact stops the agent and starts a repeating check that plans
 * again. A minion takes health from what it touches, and finds its own death in its next frame.
 */
#include "minion/MinionUnit.h"

#include "minion/MinionTags.h"
#include "minion/minionAncient.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/core/Template.h"
#include "platform/nav/NavAgent.h"
#include "shell/Animation.h"
#include "shell/TargetPick.h"

void MinionUnit::onStart() {
    ancient = services().findWithTag(side_.ancientTag);
    shell::playAnimation(object(), animWalk);
    // The green side plans before its first frame has looked for foes, so it first heads
    // for the ancient; the red side plans once its frames have looked.
    if (side_.firstPlanDelay > 0.0f)
        invoke(&MinionUnit::getTarget, side_.firstPlanDelay);
    else
        getTarget();
}

void MinionUnit::onFrame() {
    testMinion = services().findWithTag(side_.foeTag);
    if (hp <= 0.0f) {
        if (destroyPar)
            services().spawn(*destroyPar, object().position() + side_.burstOffset,
                             pa::identityRotation());
        // Hidden, it takes no further part in the battle.
        object().hide();
        return;
    }
    const pa::NavAgent* walker = agent();
    // A moving minion plans anew every frame, which keeps up with foes that move; one with
    // contacts counted is left to its repeating checks.
    if (walker && walker->velocity() != pa::Vec3(0.0f) && collideCount == 0) getTarget();
}

void MinionUnit::onContactBegin(pa::GameObject& other) {
    if (other.hasTag(side_.ancientTag)) startFight(&MinionUnit::checkAtAncient);
    if (other.hasTag(side_.foeTag)) startFight(&MinionUnit::checkAtEnemy);
    if (other.hasTag(minion::tags::kAncientKill)) object().hide();
}

void MinionUnit::onContactStay(pa::GameObject& other) {
    if (other.hasTag(side_.foeTag)) {
        if (!side_.countsContactBegin) ++collideCount;
        // The damage goes to the other unit, not this one. At 0.6 to 0.85 a step, one red minion
        // wears down 100 health in roughly 118 to 167 physics steps.
        if (auto* foe = other.script<MinionUnit>())
            foe->hp -= services().random().range(side_.foeDamageMin, side_.foeDamageMax);
    }
    if (other.hasTag(side_.ancientTag)) {
        if (!side_.countsContactBegin) ++collideCount;
        if (auto* building = other.script<minionAncient>()) building->hp -= side_.ancientDamage;
    }
}

void MinionUnit::onContactEnd(pa::GameObject& other) {
    if (other.hasTag(side_.foeTag) || other.hasTag(side_.ancientTag)) {
        getTargetEnemy();
        --collideCount;
    }
}

void MinionUnit::getTarget() {
    // The pick range is measured from `pos`, so it is refreshed before any walk is planned. The
    // squared limit of 50 is about 7.07 units: a foe 5 and 4 away on two axes (41) counts, one 5
    // and 6 away (61) does not.
    pos = object().position();
    pa::NavAgent* walker = agent();
    if (!testMinion) {
        if (walker && ancient) walker->setDestination(ancient->position());
        return;
    }
    searchFoes();
    if (side_.planStopsAncientChecks) cancelInvoke(&MinionUnit::checkAtAncient);
    if (walker) walker->setEnabled(true);
    shell::playAnimation(object(), animWalk);
    walkToClosest();
}

void MinionUnit::getTargetAncient() {
    pos = object().position();
    // With no foe on the field it stays at the ancient, stopped and punching.
    if (!testMinion) return;
    searchFoes();
    // The check ends itself here, now that there is a foe to walk to.
    cancelInvoke(&MinionUnit::checkAtAncient);
    if (pa::NavAgent* walker = agent()) walker->setEnabled(true);
    shell::playAnimation(object(), animWalk);
    walkToClosest();
}

void MinionUnit::getTargetEnemy() {
    pos = object().position();
    if (testMinion) {
        // The repeating check is left running while foes remain, so the target is chosen again at
        // each one.
        selectEnemyTarget();
        return;
    }
    cancelInvoke(&MinionUnit::checkAtEnemy);
    if (pa::NavAgent* walker = agent()) {
        if (ancient) walker->setDestination(ancient->position());
        walker->setEnabled(true);
    }
    shell::playAnimation(object(), animWalk);
}

void MinionUnit::selectEnemyTarget() {
    // The agent was switched off when the fight began, so it is enabled before it gets a
    // destination.
    if (pa::NavAgent* walker = agent()) walker->setEnabled(true);
    searchFoes();
    walkToClosest();
}

void MinionUnit::checkAtAncient() {
    getTargetAncient();
}

void MinionUnit::checkAtEnemy() {
    getTargetEnemy();
}

pa::NavAgent* MinionUnit::agent() const {
    return object().get<pa::NavAgent>();
}

void MinionUnit::searchFoes() {
    services().findRefsWithTag(side_.foeTag, targets);
}

void MinionUnit::walkToClosest() {
    // Every caller has just enabled the agent.
    shell::walkToLastInRange(agent(), targets, pos, minion::kPickRangeSquared, closest);
}

// `check` is the method that repeats, and the same method pointer later cancels it. Its first call
// comes 0.25 seconds after the contact.
void MinionUnit::startFight(void (MinionUnit::*check)()) {
    // The other side adds to the counter in `onContactStay` instead.
    if (side_.countsContactBegin) ++collideCount;
    invokeRepeating(check, minion::kCheckInterval, minion::kCheckInterval);
    if (pa::NavAgent* walker = agent()) walker->setEnabled(false);
    shell::playAnimation(object(), animPunch);
}
