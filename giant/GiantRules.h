// The giant fight's numbers and tables: the size steps and their scales, the groups a
// fight zone sends, the fight's damage and quiet time, and the choice of the next track.
#pragma once

#include <optional>

#include "platform/core/Math.h"
#include "shell/LevelFlow.h"
#include "shell/Runner.h"

namespace giant {

// Steering at 10 units a second, the walk at 5.5, the lane 1.7 either side of the track.
inline constexpr shell::RunnerRules kRunner = shell::symmetricLane(10.0f, 5.5f, 1.7f);

// The size a level starts at, and what a gate adds or takes.
inline constexpr int kStartSize = 4;
inline constexpr int kGateStep = 5;
// Sizes in the scale table, and the band below it that snaps back to size 0.
inline constexpr int kMinSize = 0;
inline constexpr int kMaxSize = 21;
inline constexpr int kLowestSnapped = -4;

// Health of the giant and of each opponent when full.
inline constexpr float kFullHealth = 100.0f;
// Health lost per physics step of contact: the opponent's and the giant's, [min, max].
inline constexpr float kOpponentDamageMin = 0.8f;
inline constexpr float kOpponentDamageMax = 1.0f;
inline constexpr float kGiantDamageMin = 0.55f;
inline constexpr float kGiantDamageMax = 0.65f;

// The fight's quiet time grows by a fixed amount each frame (not scaled by frame time);
// past the limit, 144 frames without contact, the fight is over.
inline constexpr float kQuietPerFrame = 0.08f;
inline constexpr float kQuietLimit = 11.5f;

// Opponents in one fight zone's rows (op1 ... op20).
inline constexpr int kZoneSlots = 20;

// Where the speech bubbles and the green burst appear, from the giant; a dying opponent's
// burst appears at the same offset from it.
inline constexpr pa::Vec3 kBubbleOffset{0.75f, 2.0f, 0.0f};
inline constexpr pa::Vec3 kBurstOffset{0.0f, 1.0f, 0.0f};

// The scale of a size step: 0.5 at size 0 up to 1.5 at 21 (16 and 17 share 1.3); sizes
// -4 to -1 show 0.5. Any other size has no scale.
std::optional<float> scaleForSize(int size);

// The size table applied to `size`: its scale, with -4 to -1 put back to 0. Outside the
// table nothing changes and there is no scale.
std::optional<float> applySize(int& size);

// How many opponents a zone with `opCount` sends: 5, 7, 8, 9, 10, 15 or 20 of them, and
// none for any other count.
int groupSize(int opCount);

// Level 1 leads to "giant2", level 2 to "giant", later levels to either at random.
const shell::NextSceneTable& nextScenes();

}  // namespace giant
