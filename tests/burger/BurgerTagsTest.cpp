/*
 * Checks the burger tag list against the two burger tracks together and names the first tag that
 * neither carries, guarding the empty list before indexing it.
 */
#include <gtest/gtest.h>

#include "burger/BurgerScripts.h"
#include "burger/BurgerTags.h"
#include "tests/support/SceneTags.h"

namespace {

TEST(BurgerTags, EveryTagTheCodeUsesIsCarriedInTheScenes) {
    const auto missing = pa::test::tagsMissingFromScenes(
        burger::tags::kAll, [](pa::ScriptRegistry& r) { burger::registerBurgerScripts(r); },
        {"burger1", "burger2"});
    EXPECT_TRUE(missing.empty()) << "first missing tag: " << (missing.empty() ? "" : missing[0]);
}

}  // namespace
