// Every tag the burger run's code tests or searches for; a test checks that the burger
// scenes carry each one.
#pragma once

#include <string_view>

namespace burger::tags {

inline constexpr std::string_view kMeat = "meat";
inline constexpr std::string_view kCheese = "cheese";
inline constexpr std::string_view kTomato = "tomato";
inline constexpr std::string_view kGreens = "greens";
inline constexpr std::string_view kObstacle = "obstacle";
inline constexpr std::string_view kFinish = "finish";
inline constexpr std::string_view kStackHolder = "objects parent";

inline constexpr std::string_view kAll[] = {kMeat,     kCheese, kTomato,     kGreens,
                                            kObstacle, kFinish, kStackHolder};

}  // namespace burger::tags
