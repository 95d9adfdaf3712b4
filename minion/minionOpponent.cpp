#include "minion/minionOpponent.h"

#include <string>

#include "hourglass/eggSpawn.h"
#include "minion/MinionTags.h"
#include "minion/minionEnemySpawner.h"
#include "platform/core/GameObject.h"
#include "shell/CountRow.h"

namespace tags = minion::tags;

namespace {

constexpr EggRivalRules kRivalRules{.loadMin = minion::kLoadMin,
                                    .loadMax = minion::kLoadMax,
                                    .walkDelay = minion::kWalkDelay,
                                    .homeDelay = minion::kHomeDelay,
                                    .pickRangeSquared = minion::kPickRangeSquared,
                                    .waitStepsToReplan = minion::kWaitStepsToReplan};

}  // namespace

minionOpponent::minionOpponent() : EggRival(kRivalRules) {}

void minionOpponent::bind(pa::ScriptBinder<minionOpponent>& b) {
    b.field("eggCount", &minionOpponent::eggCount);
    b.fieldRow("egg", &minionOpponent::egg);
    b.field("spawner", &minionOpponent::spawner);
    bindRival(b);
    b.method("getTarget", &minionOpponent::getTarget);
    b.method("checkEgg", &minionOpponent::checkEgg);
}

void minionOpponent::onStart() {
    drawLoad();
    invoke(&minionOpponent::getTarget, minion::kPlanDelay);
    invoke(&minionOpponent::begin, minion::kWalkDelay);
}

void minionOpponent::onFrame() {
    if (eggCount > minion::kCarryMax) eggCount = minion::kCarryMax;
    // Held up at spawners it cannot take from (a full load, the player's): plan again.
    if (heldUp()) getTarget();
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
    plan(eggCount, tags::kCrab);
}

void minionOpponent::checkEgg() {
    invoke(&minionOpponent::getTarget, minion::kReplanDelay);
    shell::showCount(egg, eggCount);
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
    drawLoad();
    invoke(&minionOpponent::getTarget, minion::kPlanDelay);
    invoke(&minionOpponent::begin, minion::kWalkDelay);
}
