// The fabric cutting game's numbers: the cutter's speed, the drop of a cut part, the loss
// limit, each scene's goal and the choice of the next scene.
#pragma once

#include <optional>
#include <string_view>

#include "shell/LevelFlow.h"

namespace fabric {

// The cutter moves 1 unit a second per held direction, along its own axes.
inline constexpr float kCutterSpeed = 1.0f;
// A cut part drops along its own down axis at 2 units a second and is counted (and goes)
// 1 s after the touch, in scaled time.
inline constexpr float kFallSpeed = 2.0f;
inline constexpr float kCountDelay = 1.0f;
// The cutter stays over the fabric: within the box of the parts' starting positions grown
// by this much (world units, one part's pitch) on every side, so it can stand just off the
// piece but never wander off the table.
inline constexpr float kFabricMargin = 0.3f;
// Good parts cut that lose the level, in every scene.
inline constexpr int kWrongCutLimit = 10;

// Must-cut parts that win the scene named `sceneName`: 82 in "fabric0", 90 in "fabric1",
// 105 in "fabric2"; none in a scene of any other name, which cannot be won.
std::optional<int> goalOf(std::string_view sceneName);

// Whether `mustCount` must-cut parts win the scene named `sceneName`.
bool goalReached(std::string_view sceneName, int mustCount);

// Whether `goodCount` wrong cuts lose the level.
constexpr bool tooManyWrongCuts(int goodCount) {
    return goodCount >= kWrongCutLimit;
}

// Level 1 leads to "fabric1", level 2 to "fabric2", later levels to any of the three.
const shell::NextSceneTable& nextScenes();

}  // namespace fabric
