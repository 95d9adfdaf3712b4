#include <gtest/gtest.h>

#include "app/render/SpriteCover.h"

namespace app {
namespace {

using Disc = SpriteCover::Disc;

class SpriteCoverTest : public ::testing::Test {
protected:
    void SetUp() override { cover.reset(64, 64); }
    SpriteCover cover;
};

// A sprite wholly behind a nearer one of the same size and place is left out; one that
// peeks out beside it, one in front and one at the same depth are drawn.
TEST_F(SpriteCoverTest, HidesOnlyWhatNearerSpritesCoverEntirely) {
    EXPECT_TRUE(cover.insert(0, {32, 32, 8, 0.5f}));
    EXPECT_FALSE(cover.insert(1, {32, 32, 6, 0.6f}));
    EXPECT_TRUE(cover.insert(2, {36, 32, 6, 0.6f})) << "peeks out to the right";
    EXPECT_TRUE(cover.insert(3, {32, 32, 6, 0.4f})) << "in front";
    EXPECT_TRUE(cover.insert(4, {32, 32, 6, 0.5f})) << "a tie is drawn";
    EXPECT_EQ(cover.hiddenCount(), 1u);
    // A sprite a pixel wider shows at its rim; one nearer by less than the depth buffer's
    // rounding does not hide.
    SpriteCover exact;
    exact.reset(64, 64);
    EXPECT_TRUE(exact.insert(0, {32, 32, 8, 0.5f}));
    EXPECT_TRUE(exact.insert(1, {32, 32, 9, 0.6f})) << "shows at its rim";
    EXPECT_TRUE(exact.insert(2, {32, 32, 4, 0.5f + 1e-7f})) << "as near as the buffer tells";
}

// Taking out the sprite in front shows what it hid; taking out a hidden one changes
// nothing drawn.
TEST_F(SpriteCoverTest, WhatAGoneSpriteHidShowsAgain) {
    cover.insert(0, {32, 32, 8, 0.5f});
    cover.insert(1, {32, 32, 6, 0.6f});
    cover.insert(2, {32, 32, 4, 0.7f});
    std::vector<std::uint32_t> revealed, redrawn;
    std::vector<PixelRect> cleared;
    cover.remove(2);
    cover.settle(revealed, redrawn, cleared);
    EXPECT_TRUE(revealed.empty());
    EXPECT_TRUE(cleared.empty()) << "a hidden sprite's going leaves the picture as it was";
    cover.insert(2, {32, 32, 4, 0.7f});
    cover.remove(0);
    cover.settle(revealed, redrawn, cleared);
    // The nearer of the two shows; the farther stays behind it.
    EXPECT_EQ(revealed, (std::vector<std::uint32_t>{1}));
    EXPECT_EQ(redrawn, (std::vector<std::uint32_t>{1}));
    // The four 16-pixel tiles the gone sprite touched are drawn again.
    EXPECT_EQ(cleared.size(), 4u);
    EXPECT_TRUE(cover.drawn(1));
    EXPECT_FALSE(cover.drawn(2));
}

// A sprite buried by one that comes later and nearer is hidden as if it had come after it;
// one it covers only in part, and one nearer, stay drawn; taking the cover out shows it.
TEST_F(SpriteCoverTest, WhatANearerLaterSpriteBuriesIsHidden) {
    cover.insert(0, {32, 32, 6, 0.6f});
    cover.insert(1, {40, 32, 6, 0.6f});
    cover.insert(2, {32, 32, 4, 0.4f});
    ASSERT_TRUE(cover.insert(3, {32, 32, 8, 0.5f}));
    std::vector<std::uint32_t> hidden;
    cover.hideBehind(3, hidden);
    EXPECT_EQ(hidden, (std::vector<std::uint32_t>{0}));
    EXPECT_FALSE(cover.drawn(0));
    EXPECT_TRUE(cover.drawn(1)) << "peeks out to the right";
    EXPECT_TRUE(cover.drawn(2)) << "in front";
    EXPECT_EQ(cover.drawnCount(), 3u);
    cover.remove(3);
    std::vector<std::uint32_t> revealed, redrawn;
    std::vector<PixelRect> cleared;
    cover.settle(revealed, redrawn, cleared);
    EXPECT_EQ(revealed, (std::vector<std::uint32_t>{0}));
}

}  // namespace
}  // namespace app
