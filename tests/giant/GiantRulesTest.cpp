// The giant fight's tables: size steps to scales, fight-zone group sizes, next track.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "giant/GiantRules.h"

namespace {

TEST(GiantRules, SizeTableSetsTheScaleSnapsSmallSizesToZeroAndIgnoresTheRest) {
    const struct {
        int size;
        std::optional<float> scale;
        int after;
    } cases[] = {
        {0, 0.5f, 0},
        {1, 0.55f, 1},
        {3, 0.65f, 3},
        {4, 0.7f, 4},
        {9, 0.95f, 9},
        {10, 1.0f, 10},
        {15, 1.25f, 15},
        {16, 1.3f, 16},
        // 17 repeats 16's scale, so the table tops out at 1.5.
        {17, 1.3f, 17},
        {18, 1.35f, 18},
        {20, 1.45f, 20},
        {21, 1.5f, 21},
        {-1, 0.5f, 0},
        {-4, 0.5f, 0},
        // Outside the table: no scale, and the size keeps its value.
        {-5, std::nullopt, -5},
        {-9, std::nullopt, -9},
        {22, std::nullopt, 22},
        {25, std::nullopt, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size));
        int size = c.size;
        const std::optional<float> scale = giant::applySize(size);
        ASSERT_EQ(scale.has_value(), c.scale.has_value());
        if (scale) {
            EXPECT_FLOAT_EQ(*scale, *c.scale);
        }
        EXPECT_EQ(size, c.after);
    }
}

TEST(GiantRules, ZonesSendOnlyTheirKnownGroupSizes) {
    const struct {
        int opCount;
        int sent;
    } cases[] = {{5, 5}, {7, 7},  {8, 8}, {9, 9}, {10, 10}, {15, 15}, {20, 20},
                 {6, 0}, {12, 0}, {0, 0}, {4, 0}, {11, 0},  {21, 0},  {-5, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(giant::groupSize(c.opCount), c.sent) << "opCount " << c.opCount;
}

}  // namespace
