/*
 * Fails when a tag listed in cases::tags::kAll is missing from the cs and cs2 scenes, and names
 * the first one in the failure message.
 */
#include <gtest/gtest.h>

#include "cases/CasesScripts.h"
#include "cases/CasesTags.h"
#include "tests/support/SceneTags.h"

namespace {

TEST(CasesTags, EveryTagTheCodeUsesIsCarriedInTheScenes) {
    const auto missing = pa::test::tagsMissingFromScenes(
        cases::tags::kAll, [](pa::ScriptRegistry& r) { cases::registerCasesScripts(r); },
        {"cs", "cs2"});
    EXPECT_TRUE(missing.empty()) << "first missing tag: " << (missing.empty() ? "" : missing[0]);
}

}  // namespace
