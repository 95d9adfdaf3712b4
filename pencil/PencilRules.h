// The pencil game's numbers and tables: the steering and the carrier's drive, the size
// steps and their scales, the tile's delay, and the choice of the next course.
#pragma once

#include <optional>

#include "platform/core/Math.h"
#include "shell/LevelFlow.h"
#include "shell/Runner.h"

namespace pencil {

// Steering at 10 units a second, the carrier's drive at 5, the lane 1.25 either side.
inline constexpr shell::RunnerRules kRunner = shell::symmetricLane(10.0f, 5.0f, 1.25f);

// The size a level starts at; the sizes that have a scale. A size outside them ends the
// level: a win past the finish, a fail before it.
inline constexpr int kStartSize = 10;
inline constexpr int kMinSize = 1;
inline constexpr int kMaxSize = 30;

// Size steps by what the pencil touches.
inline constexpr int kPaperStep = -1;
inline constexpr int kPenStep = 5;
inline constexpr int kPenBadStep = -9;
inline constexpr int kObstacleStep = -9;

// Seconds a drawn tile stays, black, before it goes.
inline constexpr float kTileHideDelay = 0.125f;

// The pencil's local scale at `size`: (w / 2, w, w) with w = 0.12 + 0.01 * size, for
// sizes kMinSize to kMaxSize; none for any other size.
std::optional<pa::Vec3> scaleForSize(int size);

// Level 1 leads to "pencil2", level 2 to "pencil", later levels to either at random.
const shell::NextSceneTable& nextScenes();

}  // namespace pencil
