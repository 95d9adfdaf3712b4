/*
 * Fails when a tag in the ice list appears in neither ice1 nor ice2, and names the first one
 * missing.
 */
#include <gtest/gtest.h>

#include "ice/IceScripts.h"
#include "ice/IceTags.h"
#include "tests/support/SceneTags.h"

namespace {

TEST(IceTags, EveryTagIsCarriedInTheScenes) {
    const auto missing = pa::test::tagsMissingFromScenes(
        ice::tags::kAll, [](pa::ScriptRegistry& r) { ice::registerIceScripts(r); },
        {"ice1", "ice2"});
    EXPECT_TRUE(missing.empty()) << "first missing tag: " << (missing.empty() ? "" : missing[0]);
}

}  // namespace
