// Every tag the ice run's code tests or searches for; a test checks that the ice scenes
// carry each one.
#pragma once

#include <string_view>

namespace ice::tags {

inline constexpr std::string_view kBrown = "ice brown";
inline constexpr std::string_view kWhite = "ice white";
inline constexpr std::string_view kRed = "ice red";
inline constexpr std::string_view kGreen = "ice green";
inline constexpr std::string_view kObstacle = "obstacle";
inline constexpr std::string_view kFinish = "finish";

inline constexpr std::string_view kAll[] = {kBrown, kWhite, kRed, kGreen, kObstacle, kFinish};

}  // namespace ice::tags
