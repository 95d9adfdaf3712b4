// Every tag the drinks game's code tests or searches for; a test checks that the drink
// scene carries each one.
#pragma once

#include <string_view>

namespace drinks::tags {

inline constexpr std::string_view kGood = "good";
inline constexpr std::string_view kBad = "bad";
inline constexpr std::string_view kLemon = "lemon";
inline constexpr std::string_view kFinish = "finish";

inline constexpr std::string_view kAll[] = {kGood, kBad, kLemon, kFinish};

}  // namespace drinks::tags
