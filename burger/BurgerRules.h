// The numbers of the burger run that more than one script (and the tests) share: the
// stack slots, the height of each slot, the size verdict and the scenes `next` picks.
#pragma once

#include <string>

#include "shell/LevelFlow.h"

namespace burger {

// Layers the stack holds; ingredients past this are counted but not stacked.
inline constexpr int kStackSlots = 20;

// Height above the player of stack slot `n` (n = layers below it, 0 for the first layer),
// in world units: 0.6, 0.8, ... 4.4 for n = 0 to 19 and 4.6 for n = 20 (the top bun on a
// full stack). Each is the float nearest the decimal, never a running sum. Any other n
// gives 0. [Limit: 0 <= n <= kStackSlots]
float layerHeight(int n);

// The finish text for a stack of `count` layers.
std::string sizeVerdict(int count);

// `next`: levels 1, 2 and 3 alternate the two tracks; from 4 on a random one.
const shell::NextSceneTable& nextScenes();

}  // namespace burger
