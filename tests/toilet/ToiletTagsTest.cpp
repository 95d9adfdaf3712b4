/*
 * Fails when a tag in the toilet game's table is carried in neither of its two scenes, naming the
 * first such tag.
 */
#include <gtest/gtest.h>

#include "tests/support/SceneTags.h"
#include "toilet/ToiletScripts.h"
#include "toilet/ToiletTags.h"

namespace {

TEST(ToiletTags, EveryTagIsCarriedInTheScenes) {
    const auto missing = pa::test::tagsMissingFromScenes(
        toilet::tags::kAll, [](pa::ScriptRegistry& r) { toilet::registerToiletScripts(r); },
        {"wc", "wc2"});
    EXPECT_TRUE(missing.empty()) << "first missing tag: " << (missing.empty() ? "" : missing[0]);
}

}  // namespace
