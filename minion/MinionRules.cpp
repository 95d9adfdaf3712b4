/*
 * Turns a lane index into a world z and health into a bar step, and describes each army as one
 * constant record. Shared unit code reads that record instead of branching on the side.
 */
#include "minion/MinionRules.h"

#include "minion/MinionTags.h"
#include "platform/core/Math.h"

namespace minion {

float laneZ(int index) {
    static constexpr float kLanes[kLaneCount] = {22.5f, 21.0f, 19.5f};
    if (index < 0 || index >= kLaneCount) index = 0;
    return kLanes[index];
}

int healthStep(float hp) {
    if (hp >= 90.0f) return 10;
    // Written as a negated test so that a NaN, which fails every comparison, also ends here and
    // never reaches the integer cast.
    if (!(hp > 0.0f)) return 0;
    // 85 gives floor(8.5) + 1 = 9, and 5 gives 1. The early return for 90 and above keeps 100 from
    // giving 11.
    return static_cast<int>(pa::floor(hp / 10.0f)) + 1;
}

const UnitSide kOurSide{.ancientTag = tags::kRedAncient,
                        .foeTag = tags::kEnemyMinion,
                        .firstPlanDelay = 0.0f,
                        .burstOffset = {0.0f, 1.0f, 0.0f},
                        .planStopsAncientChecks = false,
                        .countsContactBegin = true,
                        .foeDamageMin = 0.55f,
                        .foeDamageMax = 0.8f,
                        .ancientDamage = 0.021f};

// The red side plans a moment later, keeps counting through a contact and hits harder.
const UnitSide kEnemySide{.ancientTag = tags::kGreenAncient,
                          .foeTag = tags::kOurMinion,
                          .firstPlanDelay = 0.1f,
                          .burstOffset = {0.0f, 0.0f, 0.0f},
                          .planStopsAncientChecks = true,
                          .countsContactBegin = false,
                          .foeDamageMin = 0.6f,
                          .foeDamageMax = 0.85f,
                          .ancientDamage = 0.024f};

const shell::NextSceneTable& nextScenes() {
    static const shell::NextSceneTable table{{"minion2", "minion3"},
                                             {"minion", "minion2", "minion3"}};
    return table;
}

}  // namespace minion
