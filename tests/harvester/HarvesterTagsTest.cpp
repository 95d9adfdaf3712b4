/*
 * Gathers the tags from the harvester tag list that are missing from the harvester scene, expects
 * none, and names the first on failure.
 */
#include <gtest/gtest.h>

#include "harvester/HarvesterScripts.h"
#include "harvester/HarvesterTags.h"
#include "tests/support/SceneTags.h"

namespace {

TEST(HarvesterTags, EveryTagIsCarriedInTheScenes) {
    const auto missing = pa::test::tagsMissingFromScenes(
        harvester::tags::kAll,
        [](pa::ScriptRegistry& r) { harvester::registerHarvesterScripts(r); }, {"harvester"});
    EXPECT_TRUE(missing.empty()) << "first missing tag: " << (missing.empty() ? "" : missing[0]);
}

}  // namespace
