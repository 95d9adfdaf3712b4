/*
 * Checks that each tag in the election's list is carried in its two course scenes, with the
 * shell's scripts registered beside the election's own, so that a lookup by one of these tags
 * cannot quietly come up empty.
 */
#include <gtest/gtest.h>

#include "election/ElectionScripts.h"
#include "election/ElectionTags.h"
#include "shell/ShellScripts.h"
#include "tests/support/SceneTags.h"

namespace {

TEST(ElectionTags, EveryTagIsCarriedInTheScenes) {
    const auto missing = pa::test::tagsMissingFromScenes(election::tags::kAll,
                                                         [](pa::ScriptRegistry& r) {
                                                             shell::registerShellScripts(r);
                                                             election::registerElectionScripts(r);
                                                         },
                                                         {"vote", "vote2"});
    EXPECT_TRUE(missing.empty()) << "first missing tag: " << (missing.empty() ? "" : missing[0]);
}

}  // namespace
