/*
 * Checks that each tag in the fruit tag list is carried in the shipped fruit scene, loaded with
 * the fruit scripts registered.
 */
#include <gtest/gtest.h>

#include "fruit/FruitScripts.h"
#include "fruit/FruitTags.h"
#include "tests/support/SceneTags.h"

namespace {

TEST(FruitTags, EveryTagTheCodeUsesIsCarriedInTheScenes) {
    const auto missing = pa::test::tagsMissingFromScenes(
        fruit::tags::kAll, [](pa::ScriptRegistry& r) { fruit::registerFruitScripts(r); },
        {"fruit"});
    EXPECT_TRUE(missing.empty()) << "first missing tag: " << (missing.empty() ? "" : missing[0]);
}

}  // namespace
