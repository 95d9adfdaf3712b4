// Every tag the pregnancy run tests, in one table.
#pragma once

#include <string_view>

namespace pregnancy::tags {

// Pickups: "good" raises the health, "bad" lowers it, "case" is a month.
inline constexpr std::string_view kGood = "good";
inline constexpr std::string_view kBad = "bad";
inline constexpr std::string_view kMonth = "case";
inline constexpr std::string_view kFinish = "finish";

inline constexpr std::string_view kAll[] = {kGood, kBad, kMonth, kFinish};

}  // namespace pregnancy::tags
