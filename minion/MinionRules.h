// The numbers and tables of the minion battle that more than one script (and the tests)
// share: the egg race's speeds and loads, the spawners' lanes, the units' two sides, the
// ancients' health steps and the scenes `next` picks.
#pragma once

#include <string_view>

#include "platform/core/Math.h"
#include "shell/LevelFlow.h"

namespace minion {

// Eggs anyone carries at most.
inline constexpr int kCarryMax = 10;
// Walking speed of the player at full stick, world units per second.
inline constexpr float kPlayerSpeed = 4.8f;
// How far a push-back zone moves the player toward lower z each physics step.
inline constexpr float kPushBackPerStep = 0.1f;

// The rival's load per trip: a uniform pick of kLoadMin..kLoadMax, both included.
inline constexpr int kLoadMin = 3;
inline constexpr int kLoadMax = 5;
// Way-points and enemy minions farther than this squared distance from where the walker
// planned are not considered.
inline constexpr float kPickRangeSquared = 50.0f;
// Physics steps of touching egg spawners before the rival plans again.
inline constexpr float kWaitStepsToReplan = 50.0f;
// Delays of the rival's planning steps, seconds.
inline constexpr float kPlanDelay = 0.1f;
inline constexpr float kReplanDelay = 0.2f;
inline constexpr float kWalkDelay = 0.2f;
inline constexpr float kHomeDelay = 0.4f;

// A minion spawner releases one minion a second, the first a second after it starts.
inline constexpr float kReleaseInterval = 1.0f;
inline constexpr int kLaneCount = 3;
// The world z of lane 0, 1 or 2; an index outside the table gives lane 0.
float laneZ(int index);

// Health of an ancient and of a minion unless the scene sets another.
inline constexpr float kFullHealth = 100.0f;
// While "space" is held every ancient is set to this health.
inline constexpr float kHeldHealth = 50.0f;
// The health bar's step for `hp`: 10 at 90 and above, then one step per 10 down to 1
// above 0; 0 (the empty bar) at 0 or below, or for a value that is not a number.
int healthStep(float hp);

// Seconds between a fighting minion's checks, and before the first.
inline constexpr float kCheckInterval = 0.25f;

// What sets the two sides' units apart; everything else they do alike.
struct UnitSide {
    // The ancient this side walks to and damages, and the other side's minions.
    std::string_view ancientTag;
    std::string_view foeTag;
    // Seconds from start to the first targeting; 0 plans at once.
    float firstPlanDelay;
    // Where the death burst appears, from the minion.
    pa::Vec3 burstOffset;
    // Whether targeting with foes on the field also stops the checks at the ancient.
    bool planStopsAncientChecks;
    // Whether a contact begin counts in the contact counter; if not, every step of contact
    // does.
    bool countsContactBegin;
    // Health taken from a touching foe each physics step (a uniform float in the range)
    // and from the touched ancient.
    float foeDamageMin, foeDamageMax;
    float ancientDamage;
};

// The green side's units (`minionOfOurs`) and the red side's (`minionOfEnemy`).
extern const UnitSide kOurSide;
extern const UnitSide kEnemySide;

// `next`: level 1 plays "minion2", level 2 "minion3", from 3 on a random one of the three.
const shell::NextSceneTable& nextScenes();

}  // namespace minion
