/*
 * Looks for the tags of kAll in the scenes preg and preg2, with the game's scripts registered, and
 * names the first one missing.
 */
#include <gtest/gtest.h>

#include "pregnancy/PregnancyScripts.h"
#include "pregnancy/PregnancyTags.h"
#include "tests/support/SceneTags.h"

namespace {

TEST(PregnancyTags, EveryTagIsCarriedInTheScenes) {
    const auto missing = pa::test::tagsMissingFromScenes(
        pregnancy::tags::kAll,
        [](pa::ScriptRegistry& r) { pregnancy::registerPregnancyScripts(r); }, {"preg", "preg2"});
    EXPECT_TRUE(missing.empty()) << "first missing tag: " << (missing.empty() ? "" : missing[0]);
}

}  // namespace
