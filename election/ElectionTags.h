// Every tag the election's code tests or searches for; a test checks that the vote scenes
// carry each one.
#pragma once

#include <string_view>

namespace election::tags {

inline constexpr std::string_view kPlayer = "Player";
inline constexpr std::string_view kVoteBox = "vote box";
inline constexpr std::string_view kBadBox = "bad box";
inline constexpr std::string_view kGood = "good";
inline constexpr std::string_view kBluff = "bluff";
inline constexpr std::string_view kFinish = "finish";

inline constexpr std::string_view kAll[] = {kPlayer, kVoteBox, kBadBox, kGood, kBluff, kFinish};

}  // namespace election::tags
