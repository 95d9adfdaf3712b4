/*
 * Checks that growAhead leaves a small vector's room alone and gives a large one a fixed, bigger
 * room once, with its entries kept.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "platform/core/GrowAhead.h"

namespace pa {
namespace {

// Reserving first sets the capacity apart from the size; size must not exceed room, or push_back
// would grow the table itself.
std::vector<int> tableOf(std::size_t room, std::size_t size) {
    std::vector<int> table;
    table.reserve(room);
    for (std::size_t i = 0; i < size; ++i)
        table.push_back(static_cast<int>(i));
    return table;
}

TEST(GrowAhead, ASmallTableIsLeftAndALargeOneTakesItsRoomOnceWithItsEntries) {
    std::vector<int> small = tableOf(kGrowAheadFrom / 2, kGrowAheadFrom / 2);
    const std::size_t smallRoom = small.capacity();
    EXPECT_FALSE(growAhead(small));
    EXPECT_EQ(small.capacity(), smallRoom);

    std::vector<int> large = tableOf(kGrowAheadFrom, 100);
    EXPECT_TRUE(growAhead(large));
    // The room is set in bytes, so 4-byte ints get a quarter as many entries.
    EXPECT_EQ(large.capacity(), kGrowAheadRoomBytes / sizeof(int));
    ASSERT_EQ(large.size(), 100u);
    EXPECT_EQ(large.back(), 99);
    // Far from full in its new room, it is left alone from then on.
    EXPECT_FALSE(growAhead(large));
    EXPECT_EQ(large.capacity(), kGrowAheadRoomBytes / sizeof(int));
}

}  // namespace
}  // namespace pa
