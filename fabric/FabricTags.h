// Every tag the fabric cutting game's code tests or searches for; a test checks that the
// fabric scenes carry each one.
#pragma once

#include <string_view>

namespace fabric::tags {

// The cutter.
inline constexpr std::string_view kPlayer = "Player";
// Every piece of the fabric the cutter can cut away.
inline constexpr std::string_view kFabricPart = "fabric part";

inline constexpr std::string_view kAll[] = {kPlayer, kFabricPart};

}  // namespace fabric::tags
