// Every tag the fruit farm's code tests or searches for; a test checks that the farm's
// scene carries each one.
#pragma once

#include <string_view>

namespace fruit::tags {

inline constexpr std::string_view kPlayer = "Player";
inline constexpr std::string_view kSell = "sell";
inline constexpr std::string_view kSellText = "sellText";
inline constexpr std::string_view kApple = "good";
inline constexpr std::string_view kGround = "ground";
inline constexpr std::string_view kEmploy = "employ";
inline constexpr std::string_view kFenceLeft = "fenceLeft";
inline constexpr std::string_view kFenceRight = "fenceRight";
inline constexpr std::string_view kFenceUp = "fenceUp";
inline constexpr std::string_view kFenceDown = "fenceDown";

inline constexpr std::string_view kAll[] = {kPlayer, kSell,      kSellText,   kApple,   kGround,
                                            kEmploy, kFenceLeft, kFenceRight, kFenceUp, kFenceDown};

}  // namespace fruit::tags
