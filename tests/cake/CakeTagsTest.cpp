/*
 * Guards against a cake tag that no object in the cake scenes carries, by looking up the full tag
 * list in both tracks and naming the first one missing.
 */
#include <gtest/gtest.h>

#include "cake/CakeScripts.h"
#include "cake/CakeTags.h"
#include "shell/ShellScripts.h"
#include "tests/support/SceneTags.h"

namespace {

TEST(CakeTags, EveryTagIsCarriedInTheScenes) {
    const auto missing = pa::test::tagsMissingFromScenes(cake::tags::kAll,
                                                         [](pa::ScriptRegistry& r) {
                                                             // The cake scenes also use shell scripts, such as
                                                             // the follow camera.
                                                             shell::registerShellScripts(r);
                                                             cake::registerCakeScripts(r);
                                                         },
                                                         {"cake", "cake2"});
    EXPECT_TRUE(missing.empty()) << "first missing tag: " << (missing.empty() ? "" : missing[0]);
}

}  // namespace
