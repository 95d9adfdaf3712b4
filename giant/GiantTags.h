// Every tag the giant fight tests or searches for, in one table.
#pragma once

#include <string_view>

namespace giant::tags {

inline constexpr std::string_view kPlayer = "Player";
// Gates: "good" grows the giant, "bad" shrinks it.
inline constexpr std::string_view kGood = "good";
inline constexpr std::string_view kBad = "bad";
// A fight zone, holding its group of opponents.
inline constexpr std::string_view kFightZone = "case";
inline constexpr std::string_view kFinish = "finish";
inline constexpr std::string_view kOpponent = "opponent";

inline constexpr std::string_view kAll[] = {kPlayer, kGood, kBad, kFightZone, kFinish, kOpponent};

}  // namespace giant::tags
