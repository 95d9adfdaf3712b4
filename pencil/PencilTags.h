// Every tag the pencil game tests or searches for; a test checks that the pencil scenes
// carry each one.
#pragma once

#include <string_view>

namespace pencil::tags {

inline constexpr std::string_view kPlayer = "Player";
// A paper tile: drawing on it costs the pencil a size step.
inline constexpr std::string_view kPaper = "paper";
// Pickups: "pen" lengthens the pencil, "penBad" shortens it a lot, as an obstacle does.
inline constexpr std::string_view kPen = "pen";
inline constexpr std::string_view kPenBad = "penBad";
inline constexpr std::string_view kObstacle = "obstacle";
inline constexpr std::string_view kFinish = "finish";

inline constexpr std::string_view kAll[] = {kPlayer, kPaper, kPen, kPenBad, kObstacle, kFinish};

}  // namespace pencil::tags
