// Every tag the fishing scripts test or search for, in one table.
#pragma once

#include <string_view>

namespace fishing::tags {

inline constexpr std::string_view kPlayer = "Player";
inline constexpr std::string_view kFish = "fish";
inline constexpr std::string_view kFish2 = "fish2";
inline constexpr std::string_view kCrab = "crab";
inline constexpr std::string_view kBoot = "boot";
inline constexpr std::string_view kSpawner = "spawner";
inline constexpr std::string_view kFinish = "finish";
inline constexpr std::string_view kDestroyer = "destroyer";

inline constexpr std::string_view kAll[] = {kPlayer, kFish,    kFish2,  kCrab,
                                            kBoot,   kSpawner, kFinish, kDestroyer};

}  // namespace fishing::tags
