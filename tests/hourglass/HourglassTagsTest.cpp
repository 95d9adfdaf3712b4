/*
 * Guards the hourglass tag list against the shipped scenes: a tag in kAll found in neither hour
 * nor hour2 fails, naming the first such tag.
 */
#include <gtest/gtest.h>

#include "hourglass/HourglassScripts.h"
#include "hourglass/HourglassTags.h"
#include "tests/support/SceneTags.h"

namespace {

TEST(HourglassTags, EveryTagIsCarriedInTheScenes) {
    const auto missing = pa::test::tagsMissingFromScenes(
        hourglass::tags::kAll,
        [](pa::ScriptRegistry& r) { hourglass::registerHourglassScripts(r); }, {"hour", "hour2"});
    EXPECT_TRUE(missing.empty()) << "first missing tag: " << (missing.empty() ? "" : missing[0]);
}

}  // namespace
