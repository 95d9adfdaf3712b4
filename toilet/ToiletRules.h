// The toilet cleaning game's numbers: the drive, the lane, the dirt range and the choice
// of the next scene.
#pragma once

#include "shell/LevelFlow.h"
#include "shell/Runner.h"

namespace toilet {

// Steering at 10 units a second; the drive at 7 along the toilet's own down axis; the
// lane is off-centre, from -2.06 to 1.64.
inline constexpr shell::RunnerRules kRunner{10.0f, 7.0f, -2.06f, 1.64f, {0.0f, -1.0f, 0.0f}};

// Dirt spots at the start, and the most the toilet shows (dirt, crap, crap2 ... crap11).
inline constexpr int kStartDirt = 8;
inline constexpr int kDirtSpots = 12;

// Level 1 leads to "wc2", level 2 to "wc", later levels to either at random.
const shell::NextSceneTable& nextScenes();

}  // namespace toilet
