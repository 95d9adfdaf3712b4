/*
 * Fails when a tag listed in drinks::tags::kAll is missing from the drink scene, and names the
 * first one in the failure message.
 */
#include <gtest/gtest.h>

#include "drinks/DrinksScripts.h"
#include "drinks/DrinksTags.h"
#include "tests/support/SceneTags.h"

namespace {

TEST(DrinksTags, EveryTagIsCarriedInTheScenes) {
    const auto missing = pa::test::tagsMissingFromScenes(
        drinks::tags::kAll, [](pa::ScriptRegistry& r) { drinks::registerDrinksScripts(r); },
        {"drink"});
    EXPECT_TRUE(missing.empty()) << "first missing tag: " << (missing.empty() ? "" : missing[0]);
}

}  // namespace
