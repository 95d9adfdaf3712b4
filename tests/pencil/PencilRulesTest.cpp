// The pencil's size table: a scale for sizes 1 to 30, none outside.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "pencil/PencilRules.h"

namespace {

TEST(PencilRules, SizesOneToThirtyScaleAsHalfWidthWidthWidthAndOthersHaveNoScale) {
    // The widths follow 0.12 + 0.01 * size, so size 10 gives 0.22 and a scale of (0.11, 0.22,
    // 0.22).
    const struct {
        int size;
        std::optional<float> width;
    } cases[] = {
        {1, 0.13f},         {2, 0.14f},         {9, 0.21f},         {10, 0.22f},
        {16, 0.28f},        {29, 0.41f},        {30, 0.42f},        {0, std::nullopt},
        {-1, std::nullopt}, {-9, std::nullopt}, {31, std::nullopt}, {35, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size));
        const std::optional<pa::Vec3> scale = pencil::scaleForSize(c.size);
        // Stops the test on a mismatch, because the lines below read `*c.width`, which must not be
        // done on an empty optional. Past this point both are set or both are empty.
        ASSERT_EQ(scale.has_value(), c.width.has_value());
        if (!scale) continue;
        EXPECT_NEAR(scale->x, *c.width / 2.0f, 1e-6f);
        EXPECT_NEAR(scale->y, *c.width, 1e-6f);
        EXPECT_NEAR(scale->z, *c.width, 1e-6f);
    }
}

}  // namespace
