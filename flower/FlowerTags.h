// Every tag the flower garden's code tests or searches for; a test checks that the flower
// scenes carry each one.
#pragma once

#include <string_view>

namespace flower::tags {

inline constexpr std::string_view kScissors = "scissors";
inline constexpr std::string_view kWater = "water";
inline constexpr std::string_view kFinish = "finish";

inline constexpr std::string_view kAll[] = {kScissors, kWater, kFinish};

}  // namespace flower::tags
