/*
 * Releases minions from a repeating call, each at the spawner's own x and y but at the drawn
 * lane's z.
 */
#include "minion/MinionSpawner.h"

#include "minion/MinionRules.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/core/Template.h"

void MinionSpawner::onStart() {
    invokeRepeating(&MinionSpawner::spawn, minion::kReleaseInterval, minion::kReleaseInterval);
}

void MinionSpawner::spawn() {
    zPos = minion::laneZ(services().random().range(0, minion::kLaneCount));
    if (count <= 0) return;
    // Counted off before the template check, so `count` runs down even with no `minion` set.
    --count;
    if (!minion) return;
    const pa::Vec3 at = object().position();
    services().spawn(*minion, {at.x, at.y, zPos}, pa::identityRotation());
}
