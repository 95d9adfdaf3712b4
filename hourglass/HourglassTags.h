// Every tag the hourglass race tests or searches for.
#pragma once

#include <string_view>

namespace hourglass::tags {

inline constexpr std::string_view kPlayer = "Player";
// Sand spawners by the colour they hold now.
inline constexpr std::string_view kGreenParent = "greenParent";
inline constexpr std::string_view kRedParent = "redParent";
inline constexpr std::string_view kOrangeParent = "orangeParent";
// Sand pieces by colour.
inline constexpr std::string_view kGreen = "green";
inline constexpr std::string_view kRed = "red";
inline constexpr std::string_view kOrange = "orange";
// Deposit zones: the player's, and the two the rivals deliver at (either rival at either).
inline constexpr std::string_view kOurZonePoint = "ourZonePoint";
inline constexpr std::string_view kRedZone = "redZone";
inline constexpr std::string_view kOrangeZone = "orangeZone";
// Pushes the player back toward lower z while it stands inside.
inline constexpr std::string_view kZone = "zone";
// Touching one loses the level.
inline constexpr std::string_view kObstacle = "obstacle";
// A spawner or piece a rival has taken.
inline constexpr std::string_view kUntagged = "Untagged";

// The tags the scenes carry as they load: every spawner starts green, and "redParent",
// "orangeParent" and "Untagged" are put on spawners and sand only in play.
inline constexpr std::string_view kAll[] = {kPlayer, kGreenParent,  kGreen,   kRed,
                                            kOrange, kOurZonePoint, kRedZone, kOrangeZone,
                                            kZone,   kObstacle};

}  // namespace hourglass::tags
