// The growth table, the verdicts and the scene `next` picks.
#include <gtest/gtest.h>

#include <string>

#include "flower/FlowerRules.h"

namespace {

TEST(FlowerRules, EachStageShowsItsPartsAndNoOthers) {
    // Parts in order: branch, leaf, leaf2, flower (bud), flower2 ... flower11.
    const struct {
        int stage;
        const char* shown;
    } cases[] = {
        {0, "00000000000000"},  {1, "10000000000000"},  {2, "11000000000000"},
        {3, "10100000000000"},  {4, "00010000000000"},  {5, "00001100000000"},
        {6, "00001110000000"},  {7, "00001111000000"},  {8, "00001111100000"},
        {9, "00001111110000"},  {10, "00001111111000"}, {11, "00001111111100"},
        {12, "00001111111110"}, {13, "00001111111111"}, {14, "00001111111111"},
        {40, "00001111111111"},
    };
    for (const auto& c : cases) {
        auto parts = flower::stageParts(c.stage);
        ASSERT_TRUE(parts) << "stage " << c.stage;
        std::string shown;
        for (int i = 0; i < flower::kPartCount; ++i)
            shown += parts->test(static_cast<std::size_t>(i)) ? '1' : '0';
        EXPECT_EQ(shown, c.shown) << "stage " << c.stage;
    }
    // Below 0 the plant is left as it is.
    EXPECT_FALSE(flower::stageParts(-1));
}

TEST(FlowerRules, VerdictBoundaries) {
    const struct {
        int count;
        const char* text;
    } cases[] = {{0, "Not bad!"},  {3, "Not bad!"},  {4, "Good job!"},
                 {7, "Good job!"}, {8, "Nice job!"}, {13, "Nice job!"}};
    for (const auto& c : cases)
        EXPECT_EQ(flower::verdict(c.count), c.text) << c.count;
}

}  // namespace
