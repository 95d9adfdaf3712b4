/*
 * Checks that each tag in the pencil game's list is carried by an object in one of its two
 * courses, so that a tag changed on one side alone is noticed.
 */
#include <gtest/gtest.h>

#include "pencil/PencilScripts.h"
#include "pencil/PencilTags.h"
#include "shell/ShellScripts.h"
#include "tests/support/SceneTags.h"

namespace {

TEST(PencilTags, EveryTagIsCarriedInTheScenes) {
    const auto missing = pa::test::tagsMissingFromScenes(pencil::tags::kAll,
                                                         [](pa::ScriptRegistry& r) {
                                                             shell::registerShellScripts(r);
                                                             pencil::registerPencilScripts(r);
                                                         },
                                                         {"pencil", "pencil2"});
    // The condition keeps the first element from being read when the list is empty.
    EXPECT_TRUE(missing.empty()) << "first missing tag: " << (missing.empty() ? "" : missing[0]);
}

}  // namespace
