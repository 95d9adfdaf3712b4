// Scene files, dumps and the console see the giant fight's fields by these names, kinds
// and order, and its buttons and delayed calls by these method names.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "giant/GiantScripts.h"
#include "platform/core/ScriptRegistry.h"
#include "tests/support/BoundKind.h"

namespace {

using K = pa::test::BoundKind;
using Fields = std::vector<std::pair<std::string, K>>;

// The names are plain strings in scene files, so the compiler cannot notice when a renamed field
// or method no longer matches them. This test does.
TEST(GiantScripts, BindEveryFieldByNameKindAndOrder) {
    // The order of the rows counts, because the lists are compared as vectors: swapping two
    // bindings fails just like a wrong name or kind.
    const Fields player = {{"began", K::Bool},
                           {"done", K::Bool},
                           {"attacking", K::Bool},
                           {"beginButton", K::Object},
                           {"failButton", K::Object},
                           {"winButton", K::Object},
                           {"resultText", K::Text},
                           {"lossText", K::Text},
                           {"winPar", K::Object},
                           {"bubHaha", K::Template},
                           {"bubNo", K::Template},
                           {"bubNoOne", K::Template},
                           {"bodyPart", K::Object},
                           {"bodyPart2", K::Object},
                           {"greenPar", K::Template},
                           {"size", K::Int},
                           {"level", K::Int},
                           {"idleTime", K::Float},
                           {"hp", K::Float},
                           {"animWalk", K::Animation},
                           {"animIdle", K::Animation},
                           {"animPunch", K::Animation},
                           {"animDance", K::Animation},
                           {"levelText", K::Text},
                           {"sizeText", K::Text},
                           {"joystick", K::Joystick},
                           {"desiredPos", K::Vec3}};
    // Built in a loop as op1 to op20, enough for the largest group a zone can send. `opCount` has
    // to come after all of them.
    Fields zone;
    for (int n = 1; n <= 20; ++n)
        zone.emplace_back("op" + std::to_string(n), K::Object);
    zone.emplace_back("opCount", K::Int);
    // The agent is the opponent's own component, fetched at start, not a scene field.
    const Fields opponent = {{"player", K::Object},
                             {"destroyPar", K::Template},
                             {"animPunch", K::Animation},
                             {"hp", K::Float}};
    // The bubble binds no fields, and comparing with an empty list makes sure that none slips in.
    const Fields none;

    // A registry of its own, filled by the same function the fight's scene tests use, so no engine
    // or scene is needed.
    pa::ScriptRegistry registry;
    giant::registerGiantScripts(registry);
    // Points at the lists above instead of copying them, so they must stay alive until the loop is
    // over.
    const std::pair<const char*, const Fields*> scripts[] = {{"playerGiant", &player},
                                                             {"giantAttacker", &zone},
                                                             {"giantOpponent", &opponent},
                                                             {"giantBubble", &none}};
    for (const auto& [name, expected] : scripts) {
        SCOPED_TRACE(name);
        const pa::ScriptType* type = registry.find(name);
        // Stops the test here if the script is not registered, since the next line dereferences
        // the pointer.
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(pa::test::boundFields(*type), *expected);
    }

    // `begin` is what the Begin button of a scene names as its method. A method missing here would
    // leave such a button or a delayed call with nothing to find.
    pa::test::expectMethods(registry, "playerGiant", {"begin", "next", "restart", "checkSize"});
    pa::test::expectMethods(registry, "giantAttacker", {"attack"});
    // The zone and the opponent both have an `attack`; names are looked up per script, so the two
    // don't clash.
    pa::test::expectMethods(registry, "giantOpponent", {"attack"});
    pa::test::expectMethods(registry, "giantBubble", {"destroy"});
}

}  // namespace
