// Every tag the case run's code tests or searches for (the prize items' tags name their
// item); a test checks that the case scenes carry each one.
#pragma once

#include <string_view>

namespace cases::tags {

inline constexpr std::string_view kCoin = "coin";
inline constexpr std::string_view kBadCoin = "bad coin";
inline constexpr std::string_view kFinish = "finish";
inline constexpr std::string_view kPanel = "panel";
inline constexpr std::string_view kCanvas = "canvas";
inline constexpr std::string_view kSkinParent = "skin parent";
inline constexpr std::string_view kStopper = "stopper";
inline constexpr std::string_view kDragonLore = "dragon lore";
inline constexpr std::string_view kKarambit = "karambit";
inline constexpr std::string_view kMp9 = "mp9";
inline constexpr std::string_view kMac10 = "mac10";
inline constexpr std::string_view kFamas = "famas";
inline constexpr std::string_view kGlock = "glock";
inline constexpr std::string_view kGalil = "galil";
inline constexpr std::string_view kSawed = "sawed";

inline constexpr std::string_view kAll[] = {kCoin,       kBadCoin, kFinish,     kPanel,    kCanvas,
                                            kSkinParent, kStopper, kDragonLore, kKarambit, kMp9,
                                            kMac10,      kFamas,   kGlock,      kGalil,    kSawed};

}  // namespace cases::tags
