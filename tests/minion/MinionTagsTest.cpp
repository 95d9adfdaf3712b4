/*
 * Holds the minion tag list against the three minion scenes and names the first tag that none of
 * the searched objects carries.
 */
#include <gtest/gtest.h>

#include "minion/MinionTags.h"
#include "tests/minion/MinionFixture.h"
#include "tests/support/SceneTags.h"

namespace {

TEST(MinionTags, EveryTagIsCarriedInTheScenes) {
    const auto missing = pa::test::tagsMissingFromScenes(
        minion::tags::kAll, miniontest::registerScripts, {"minion", "minion2", "minion3"});
    EXPECT_TRUE(missing.empty()) << "first missing tag: " << (missing.empty() ? "" : missing[0]);
}

}  // namespace
