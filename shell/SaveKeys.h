// Every key the game keeps in the save store, with its kind and default, in one table.
// The games meet only here: all level-based games share "level"; the fruit farm and the
// harvester share "money".
#pragma once

#include <array>
#include <string_view>

namespace shell {

enum class SaveKind { Int, Float };

struct SaveKey {
    std::string_view name;
    SaveKind kind;
    float fallback;
};

inline constexpr SaveKey kLevel{"level", SaveKind::Int, 1};
inline constexpr SaveKey kMoney{"money", SaveKind::Float, 0};
inline constexpr SaveKey kAppleInPocket{"appleInPocket", SaveKind::Int, 0};
inline constexpr SaveKey kTree{"tree", SaveKind::Int, 1};
inline constexpr SaveKey kEmployNeeded{"employNeeded", SaveKind::Float, 200};
inline constexpr SaveKey kEmployee{"employee", SaveKind::Int, 0};
inline constexpr SaveKey kCapacity{"capacity", SaveKind::Float, 100};
inline constexpr SaveKey kBlade{"blade", SaveKind::Int, 1};
inline constexpr SaveKey kTotal{"total", SaveKind::Int, 0};
inline constexpr SaveKey kBest{"best", SaveKind::Int, 0};

inline constexpr std::array<SaveKey, 10> kAllSaveKeys{
    kLevel,    kMoney,    kAppleInPocket, kTree,  kEmployNeeded,
    kEmployee, kCapacity, kBlade,         kTotal, kBest};

}  // namespace shell
