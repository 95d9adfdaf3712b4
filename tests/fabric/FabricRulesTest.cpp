/*
 * Pins the win and lose thresholds of the fabric scenes on both sides of each limit: fabric0 is
 * not won at 81 but is at 82, a scene without a goal, such as fabric3, stays unwon even at 1000,
 * and nine wrong cuts are still allowed.
 */
#include <gtest/gtest.h>

#include <string>

#include "fabric/FabricRules.h"

namespace {

TEST(FabricRules, EachSceneIsWonAtItsOwnGoalAndOtherScenesNever) {
    const struct {
        const char* scene;
        int mustCount;
        bool won;
    } cases[] = {{"fabric0", 81, false}, {"fabric0", 82, true},    {"fabric0", 300, true},
                 {"fabric1", 89, false}, {"fabric1", 90, true},    {"fabric2", 104, false},
                 {"fabric2", 105, true}, {"fabric3", 1000, false}, {"", 1000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " with " + std::to_string(c.mustCount));
        EXPECT_EQ(fabric::goalReached(c.scene, c.mustCount), c.won);
    }
}

TEST(FabricRules, TheTenthWrongCutLoses) {
    EXPECT_FALSE(fabric::tooManyWrongCuts(9));
    EXPECT_TRUE(fabric::tooManyWrongCuts(10));
    EXPECT_TRUE(fabric::tooManyWrongCuts(11));
}

}  // namespace
