// The pregnancy run's numbers and tables: the walk and its narrow band, the health and
// what pickups do to it, the eleven-step health bar, the months that reveal a growth
// object and the choice of the next scene.
#pragma once

#include <string>

#include "shell/LevelFlow.h"
#include "shell/Runner.h"

namespace pregnancy {

// Steering at 10 units a second, the walk at 5.25 along the character's forward axis,
// the band 1 either side of the track.
inline constexpr shell::RunnerRules kRunner = shell::symmetricLane(10.0f, 5.25f, 1.0f);

// Health at the start and what a "good" or "bad" pickup adds; health is never clamped.
inline constexpr float kStartHealth = 45.0f;
inline constexpr float kGoodHealth = 4.0f;
inline constexpr float kBadHealth = -15.0f;
inline constexpr int kStartMonth = 1;

// Steps of the health bar (bar1 ... bar11) and growth objects (ball, ball2 ... ball6).
inline constexpr int kBarSteps = 11;
inline constexpr int kGrowthObjects = 6;

// The bar step for `health`, 0 (bar1, 90 or more) to 10 (bar11, 0 or below); each step
// below the first covers ten points, from its lower bound up to below the next.
int barStep(float health);

// The growth object month `month` reveals, 0 (ball) to 5 (ball6), or -1 for none:
// months 2, 4, 5, 6, 7 and 9.
int growthForMonth(int month);

// The month display: "Month " and the number.
std::string monthLabel(int month);

// Level 1 leads to "preg2", level 2 to "preg", later levels to either at random.
const shell::NextSceneTable& nextScenes();

}  // namespace pregnancy
