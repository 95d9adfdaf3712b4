// Every tag the toilet cleaning game tests, in one table.
#pragma once

#include <string_view>

namespace toilet::tags {

// Pickups: "bad" adds a dirt spot, "good" cleans one off.
inline constexpr std::string_view kBad = "bad";
inline constexpr std::string_view kGood = "good";
inline constexpr std::string_view kFinish = "finish";

inline constexpr std::string_view kAll[] = {kBad, kGood, kFinish};

}  // namespace toilet::tags
