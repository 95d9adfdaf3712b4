// The numbers of the cake game that its two scripts and the tests share: the layers and
// decoration slots, the runner's speeds and lane, and the scenes `next` picks.
#pragma once

#include "shell/LevelFlow.h"
#include "shell/Runner.h"

namespace cake {

// Layers of the cake (cake, cake2 ... cake10).
inline constexpr int kLayers = 10;
// Layers 7 to 10 carry decoration slots: eight straws and four kiwis each.
inline constexpr int kFirstDecoratedLayer = 7;
inline constexpr int kStrawSlots = 8;
inline constexpr int kKiwiSlots = 4;
// An obstacle takes this many layers.
inline constexpr int kObstacleLayers = 2;

// Steering at 11 a second, the run at 6.75, the lane 1.65 either side of the track. The
// camera rig drives at the same run speed.
inline constexpr shell::RunnerRules kRunner = shell::symmetricLane(11.0f, 6.75f, 1.65f);

// `next`: level 1 goes on to "cake2", level 2 to "cake", from 3 on either.
const shell::NextSceneTable& nextScenes();

}  // namespace cake
