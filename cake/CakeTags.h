// Every tag the cake game's code tests or searches for; a test checks that the cake
// scenes carry each one.
#pragma once

#include <string_view>

namespace cake::tags {

inline constexpr std::string_view kPlayer = "Player";
inline constexpr std::string_view kGood = "good";
inline constexpr std::string_view kStraw = "straw";
inline constexpr std::string_view kKiwi = "kiwi";
inline constexpr std::string_view kObstacle = "obstacle";
inline constexpr std::string_view kFinish = "finish";

inline constexpr std::string_view kAll[] = {kPlayer, kGood, kStraw, kKiwi, kObstacle, kFinish};

}  // namespace cake::tags
