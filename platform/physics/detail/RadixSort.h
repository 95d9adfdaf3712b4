// Module-private. A stable radix sort by an unsigned key of a known number of bits, ten
// bits a pass: a few passes over the items instead of a comparison sort's log n, for the
// thousands of leaves or touches a step may sort (a few are sorted by comparison).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace pa::physics_detail {

// Sorts `items` by key(item) (a std::uint64_t below 2^bits), using `spare` as room.
template <class T, class Key>
void radixSort(std::vector<T>& items, std::vector<T>& spare, int bits, Key key) {
    // A few items sort faster by comparison than by clearing the counts of each pass.
    constexpr std::size_t kFew = 256;
    if (items.size() < kFew) {
        std::stable_sort(items.begin(), items.end(),
                         [&](const T& a, const T& b) { return key(a) < key(b); });
        return;
    }
    constexpr int kDigit = 10;
    constexpr std::uint64_t kMask = (std::uint64_t{1} << kDigit) - 1;
    spare.resize(items.size());
    std::array<std::uint32_t, std::size_t{1} << kDigit> counts;
    for (int shift = 0; shift < bits; shift += kDigit) {
        counts.fill(0u);
        for (const T& item : items)
            ++counts[(key(item) >> shift) & kMask];
        std::uint32_t start = 0;
        for (std::uint32_t& n : counts)
            start += std::exchange(n, start);
        for (const T& item : items)
            spare[counts[(key(item) >> shift) & kMask]++] = item;
        items.swap(spare);
    }
}

// Bits needed to hold `v`.
inline int bitsFor(std::uint64_t v) {
    int n = 0;
    while (v >> n)
        ++n;
    return n;
}

}  // namespace pa::physics_detail
