// The numbers of the ice run that the runner and the tests share: the pile's slots, the
// runner's speeds and lane, the praise at the finish and the scenes `next` picks.
#pragma once

#include <string>

#include "shell/LevelFlow.h"
#include "shell/Runner.h"

namespace ice {

// Scoop slots of the pile (obj1 ... obj12); scoops past these only count.
inline constexpr int kPileSlots = 12;

// Steering at 10 a second, the run at 8.25, the lane 1.7 either side of the track.
inline constexpr shell::RunnerRules kRunner = shell::symmetricLane(10.0f, 8.25f, 1.7f);

// The finish text for a pile of `count` scoops (a count below 0 reads as the lowest band).
std::string praise(int count);

// `next`: level 1 plays "ice1" again, levels 2 and 3 "ice2", from 4 on either.
const shell::NextSceneTable& nextScenes();

}  // namespace ice
