// The numbers of the flower garden that the player script and the tests share: which
// plant parts each growth stage shows, the verdict at the finish and the scenes `next`
// picks.
#pragma once

#include <bitset>
#include <optional>
#include <string>

#include "shell/LevelFlow.h"

namespace flower {

// The plant's parts in one order: branch, leaf, leaf2, flower (the bud), then flower2 to
// flower11 (the opening flower, a part more per stage).
inline constexpr int kPartCount = 14;
inline constexpr int kBranch = 0, kLeaf = 1, kLeaf2 = 2, kBud = 3, kFlower2 = 4;
using Parts = std::bitset<kPartCount>;

// The stages the count is kept within, a frame after each step.
inline constexpr int kMinStage = 0;
inline constexpr int kMaxStage = 13;

// The parts shown at growth stage `count`, all others hidden: none at 0; the branch, then
// with the first leaf, then with the second leaf instead (1 to 3); the bud alone (4);
// flower2 to flower(count - 2) from 5 on, flower2 to flower11 at 13 or more. A count below
// 0 changes nothing (no value).
std::optional<Parts> stageParts(int count);

// The finish text: "Not bad!" up to 3, "Good job!" from 4 to 7, "Nice job!" from 8 on.
std::string verdict(int count);

// `next`: level 1 the second track, 2 the first, 3 the second; from 4 on either.
const shell::NextSceneTable& nextScenes();

}  // namespace flower
