// The release table of the spawners, the row of caught items and the finish texts.
#include <gtest/gtest.h>

#include <limits>

#include "fishing/FishingRules.h"

namespace {

using fishing::Swimmer;

TEST(FishingRules, ReleaseTableSplitsTheDrawAtFifteenFortyAndSixtyFive) {
    // Each limit is probed just below and exactly on it, because the lower end of a range is
    // inclusive: 14.999 is still Fish while 15.0 is already Fish2. A draw of 100.0, the highest
    // tried, must still land on Boot.
    const struct {
        float r;
        Swimmer kind;
    } cases[] = {{0.0f, Swimmer::Fish},     {14.999f, Swimmer::Fish}, {15.0f, Swimmer::Fish2},
                 {39.999f, Swimmer::Fish2}, {40.0f, Swimmer::Crab},   {64.999f, Swimmer::Crab},
                 {65.0f, Swimmer::Boot},    {100.0f, Swimmer::Boot}};
    for (const auto& c : cases)
        EXPECT_EQ(fishing::releaseFor(c.r), c.kind) << "r = " << c.r;
}

TEST(FishingRules, CatchTableGivesEachTagItsWorthAndNothingElse) {
    const struct {
        const char* tag;
        Swimmer kind;
        int worth;
    } cases[] = {{"fish", Swimmer::Fish, 25},
                 {"fish2", Swimmer::Fish2, 15},
                 {"crab", Swimmer::Crab, 3},
                 {"boot", Swimmer::Boot, 0}};
    for (const auto& c : cases) {
        auto row = fishing::catchFor(c.tag);
        // Stops the test when the tag has no row, since the next lines dereference it.
        ASSERT_TRUE(row) << c.tag;
        EXPECT_EQ(row->kind, c.kind) << c.tag;
        EXPECT_EQ(row->worth, c.worth) << c.tag;
    }
    // Tags match by exact case, and a spawner has no catch row although the catcher can touch one.
    EXPECT_FALSE(fishing::catchFor("Fish"));
    EXPECT_FALSE(fishing::catchFor("spawner"));
}

TEST(FishingRules, ItemsLineUpBehindTheCatcherAndTheTotalNeverWraps) {
    // The index counts from zero but the offset from one step: -0.2 * (0 + 1) = -0.2 and -0.2 *
    // (12 + 1) = -2.6, so the first item is already clear of the catcher.
    EXPECT_FLOAT_EQ(fishing::itemOffset(0).z, -0.2f);
    EXPECT_FLOAT_EQ(fishing::itemOffset(12).z, -2.6f);
    EXPECT_EQ(fishing::itemOffset(12).x, 0.0f);
    EXPECT_EQ(fishing::itemOffset(12).y, 0.0f);

    constexpr int kMax = std::numeric_limits<int>::max();
    EXPECT_EQ(fishing::runningTotal(40, 28), 68);
    // The plain sum would pass the int maximum by 18, so the total must stop at the maximum
    // instead.
    EXPECT_EQ(fishing::runningTotal(kMax - 10, 28), kMax);
    EXPECT_EQ(fishing::trialLabel(3), "Trial 3");
    EXPECT_EQ(fishing::worthLabel(0), "Worth: $0");
}

}  // namespace
