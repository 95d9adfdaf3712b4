// The numbers and tables of the hourglass race that more than one script (and the tests)
// share: the sand colours with their tags, the refill's colour draw, the rivals' colour
// codes and the scenes `next` picks.
#pragma once

#include <optional>
#include <string_view>

#include "shell/LevelFlow.h"

namespace pa {
class Random;
}

namespace hourglass {

enum class Sand { Green, Red, Orange };

// A rival's `color`: which sand it collects and which flag its drop-out clears.
inline constexpr int kRedRival = 1;
inline constexpr int kOrangeRival = 2;

// Steps on every hourglass as a level starts, unless the scene says otherwise.
inline constexpr int kHourglassStart = 25;
// Seconds before an hourglass first loses a step, then between steps.
inline constexpr float kFirstStepDelay = 1.0f;
inline constexpr float kPlayerStepInterval = 0.85f;
inline constexpr float kRivalStepInterval = 1.0f;

// Sand anyone carries at most.
inline constexpr int kCarryMax = 10;
// Walking speed of the player at full stick, world units per second.
inline constexpr float kPlayerSpeed = 4.8f;
// How far a push-back zone moves the player toward lower z each physics step.
inline constexpr float kPushBackPerStep = 0.1f;

// A rival's load per trip: a uniform pick of kLoadMin..kLoadMax, both included.
inline constexpr int kLoadMin = 3;
inline constexpr int kLoadMax = 6;
// Sand farther than this squared distance from where a rival planned is not considered.
inline constexpr float kPickRangeSquared = 50.0f;
// Physics steps of touching taken or foreign objects before a rival plans again.
inline constexpr float kWaitStepsToReplan = 10.0f;
// Delays of a rival's planning steps, seconds.
inline constexpr float kFirstPlanDelay = 0.1f;
inline constexpr float kWalkDelay = 0.2f;
inline constexpr float kHomeDelay = 0.4f;

// A spawner refills this many seconds after a collection (a uniform float).
inline constexpr float kRefillMin = 3.0f;
inline constexpr float kRefillMax = 6.5f;

// The tag of a spawner holding `sand`, and of a piece of it.
std::string_view spawnerTag(Sand sand);
std::string_view pieceTag(Sand sand);

// The sand a rival of `color` collects; none for a colour code it does not know.
std::optional<Sand> rivalSand(int color);

// The colour of a refill, drawn among green and the rivals still racing (`orange`,
// `red`); none when both rivals are out, and then the random generator is not drawn from.
std::optional<Sand> refillColour(bool orange, bool red, pa::Random& random);

// `next`: level 1 plays "hour2", level 2 "hour", from 3 on a random one.
const shell::NextSceneTable& nextScenes();

}  // namespace hourglass
