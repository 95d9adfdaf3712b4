#include "minion/minionOpponent.h"

#include <string>

#include "hourglass/eggSpawn.h"
#include "minion/MinionTags.h"
#include "minion/minionEnemySpawner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/nav/NavAgent.h"
#include "shell/CountRow.h"
#include "shell/TargetPick.h"

namespace tags = minion::tags;

namespace {

int drawLoad(pa::Services& services) {
    return services.random().range(minion::kLoadMin, minion::kLoadMax + 1);
}

}  // namespace

void minionOpponent::bind(pa::ScriptBinder<minionOpponent>& b) {
    b.field("eggCount", &minionOpponent::eggCount);
    b.field("eggsToCollect", &minionOpponent::eggsToCollect);
    b.fieldRow("egg", &minionOpponent::egg);
    b.field("area", &minionOpponent::area);
    b.field("spawner", &minionOpponent::spawner);
    b.field("targets", &minionOpponent::targets);
    b.field("closest", &minionOpponent::closest);
    b.field("pos", &minionOpponent::pos);
    b.field("waitTime", &minionOpponent::waitTime);
    b.method("getTarget", &minionOpponent::getTarget);
    b.method("begin", &minionOpponent::begin);
    b.method("beginArea", &minionOpponent::beginArea);
    b.method("checkEgg", &minionOpponent::checkEgg);
}

void minionOpponent::onStart() {
    eggsToCollect = drawLoad(services());
    invoke(&minionOpponent::getTarget, minion::kPlanDelay);
    invoke(&minionOpponent::begin, minion::kWalkDelay);
}

void minionOpponent::onFrame() {
    if (eggCount > minion::kCarryMax) eggCount = minion::kCarryMax;
    // Held up at spawners it cannot take from (a full load, the player's): plan again.
    if (waitTime >= minion::kWaitStepsToReplan) getTarget();
}

void minionOpponent::onContactBegin(pa::GameObject& other) {
    // Each test reads the tag `other` carries at that moment: the first one retags it.
    if (other.hasTag(tags::kBad) && eggCount <= minion::kCarryMax - 1 && eggCount < eggsToCollect)
        takeEgg(other);
    if (other.hasTag(tags::kCrab)) {
        other.setTag(std::string(tags::kUntagged));
        other.hide();
    }
    if (other.hasTag(tags::kEnemyZone)) deposit();
}

void minionOpponent::onContactStay(pa::GameObject& other) {
    if (other.hasTag(tags::kGood) || other.hasTag(tags::kBad)) waitTime += 1.0f;
}

void minionOpponent::getTarget() {
    waitTime = 0.0f;
    if (eggCount >= eggsToCollect) {
        invoke(&minionOpponent::beginArea, minion::kHomeDelay);
        return;
    }
    pos = object().position();
    services().findRefsWithTag(tags::kCrab, targets);
    invoke(&minionOpponent::begin, minion::kWalkDelay);
}

void minionOpponent::begin() {
    // The last way-point in range in search order wins, not the nearest one.
    shell::walkToLastInRange(agent(), targets, pos, minion::kPickRangeSquared, closest);
}

void minionOpponent::beginArea() {
    pa::NavAgent* walker = agent();
    if (area && walker) walker->setDestination(area->position());
}

void minionOpponent::checkEgg() {
    invoke(&minionOpponent::getTarget, minion::kReplanDelay);
    shell::showCount(egg, eggCount);
}

pa::NavAgent* minionOpponent::agent() const {
    return object().get<pa::NavAgent>();
}

void minionOpponent::takeEgg(pa::GameObject& eggSpawner) {
    // Nothing in the egg race tags it back: the rival takes one egg per spawner.
    eggSpawner.setTag(std::string(tags::kUntagged));
    if (auto* refill = eggSpawner.script<eggSpawn>()) refill->trigger();
    ++eggCount;
    checkEgg();
}

void minionOpponent::deposit() {
    waitTime = 0.0f;
    // The eggs replace whatever the spawner still had to release.
    if (auto* release = spawner ? spawner->script<minionEnemySpawner>() : nullptr)
        release->count = eggCount;
    eggCount = 0;
    checkEgg();
    eggsToCollect = drawLoad(services());
    invoke(&minionOpponent::getTarget, minion::kPlanDelay);
    invoke(&minionOpponent::begin, minion::kWalkDelay);
}
