/*
 * Gathers the tags from the giant tag list that are missing from the two giant tracks, expects
 * none, and names the first on failure.
 */
#include <gtest/gtest.h>

#include "giant/GiantScripts.h"
#include "giant/GiantTags.h"
#include "tests/support/SceneTags.h"

namespace {

TEST(GiantTags, EveryTagIsCarriedInTheScenes) {
    const auto missing = pa::test::tagsMissingFromScenes(
        giant::tags::kAll, [](pa::ScriptRegistry& r) { giant::registerGiantScripts(r); },
        {"giant", "giant2"});
    EXPECT_TRUE(missing.empty()) << "first missing tag: " << (missing.empty() ? "" : missing[0]);
}

}  // namespace
