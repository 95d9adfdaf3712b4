/*
 * Runs a rival's trips as delayed calls: plan records pos and targets, then begin picks from them,
 * or beginArea heads home.
 */
#include "hourglass/EggRival.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/nav/NavAgent.h"
#include "shell/TargetPick.h"

void EggRival::begin() {
    shell::walkToLastInRange(agent(), targets, pos, rules_.pickRangeSquared, closest);
}

void EggRival::beginArea() {
    pa::NavAgent* walker = agent();
    if (area && walker) walker->setDestination(area->position());
}

void EggRival::plan(int carried, std::string_view tag) {
    waitTime = 0.0f;
    if (carried >= eggsToCollect) {
        invoke(&EggRival::beginArea, rules_.homeDelay);
        return;
    }
    pos = object().position();
    // With an empty tag the old list is measured from the new pos, so the choice can still change.
    if (!tag.empty()) services().findRefsWithTag(tag, targets);
    invoke(&EggRival::begin, rules_.walkDelay);
}

void EggRival::drawLoad() {
    // The integer range leaves out its upper end, hence the + 1: loads 3 to 5 draw from range(3,
    // 6).
    eggsToCollect = services().random().range(rules_.loadMin, rules_.loadMax + 1);
}

pa::NavAgent* EggRival::agent() const {
    return object().get<pa::NavAgent>();
}
