// Every tag the harvester's code tests or searches for; a test checks that its scene
// carries each one.
#pragma once

#include <string_view>

namespace harvester::tags {

// The harvester, the hub that plants and the spinning part find.
inline constexpr std::string_view kPlayer = "Player";
// The sale zone.
inline constexpr std::string_view kSaleZone = "case";
inline constexpr std::string_view kFenceLeft = "fenceLeft";
inline constexpr std::string_view kFenceRight = "fenceRight";
inline constexpr std::string_view kFenceUp = "fenceUp";
inline constexpr std::string_view kFenceDown = "fenceDown";
// A crop plant still standing.
inline constexpr std::string_view kPlant = "good";
// The cutting blade.
inline constexpr std::string_view kBlade = "bluff";

inline constexpr std::string_view kAll[] = {kPlayer,  kSaleZone,  kFenceLeft, kFenceRight,
                                            kFenceUp, kFenceDown, kPlant,     kBlade};

}  // namespace harvester::tags
