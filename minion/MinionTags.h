// Every tag the minion battle tests or searches for.
#pragma once

#include <string_view>

namespace minion::tags {

inline constexpr std::string_view kPlayer = "Player";
// Egg spawners: the player collects at "good" ones, the rival at "bad" ones.
inline constexpr std::string_view kGood = "good";
inline constexpr std::string_view kBad = "bad";
// Hidden by the player's touch.
inline constexpr std::string_view kBluff = "bluff";
// The rival's way-points, hidden as it reaches them.
inline constexpr std::string_view kCrab = "crab";
// Deposit zones: the player's, and the rival's (which pushes the player back).
inline constexpr std::string_view kOurZonePoint = "ourZonePoint";
inline constexpr std::string_view kEnemyZone = "enemyZone";
// Pushes the player back toward lower z while it stands inside.
inline constexpr std::string_view kZone = "zone";
// Touching one loses the level.
inline constexpr std::string_view kObstacle = "obstacle";
// A spawner or way-point the rival has taken.
inline constexpr std::string_view kUntagged = "Untagged";
// The two sides' minions and ancients.
inline constexpr std::string_view kOurMinion = "ourMinion";
inline constexpr std::string_view kEnemyMinion = "enemyMinion";
inline constexpr std::string_view kGreenAncient = "greenAncient";
inline constexpr std::string_view kRedAncient = "redAncient";
// A minion touching one is hidden.
inline constexpr std::string_view kAncientKill = "ancientKill";

// The tags the scenes carry as they load ("Untagged" is put on objects only in play).
inline constexpr std::string_view kAll[] = {
    kPlayer, kGood,     kBad,       kBluff,       kCrab,         kOurZonePoint, kEnemyZone,
    kZone,   kObstacle, kOurMinion, kEnemyMinion, kGreenAncient, kRedAncient,   kAncientKill};

}  // namespace minion::tags
