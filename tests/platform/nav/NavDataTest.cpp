/*
 * Checks how navigation data is read from JSON: the scene's navigation section by NavWorld, and an
 * object's agent key by the reader found in a ComponentTable. Bad input must end in a SceneError
 * whose message gives the path of the faulty entry and the reason, so both tests run tables of bad
 * nodes and search the message. Good agent values are checked on the component itself.
 */
#include <gtest/gtest.h>

#include "platform/core/Constants.h"
#include "platform/scene/ComponentTable.h"
#include "tests/platform/nav/NavTestScene.h"

namespace pa::test {
namespace {

using NavDataTest = NavField;
using nlohmann::json;

TEST_F(NavDataTest, BadNavigationSectionIsOneClearError) {
    scene.createObject("Rock").setLocalPosition({3.0f, 1.0f, 0.0f});
    scene.createObject("Twin");
    scene.createObject("Twin");
    scene.createObject("Tiny").setLocalScale({0.3f, 1.0f, 0.3f});
    scene.createObject("Huge").setLocalScale({100.0f, 1.0f, 100.0f});
    scene.createObject("Far").setLocalPosition({1e7f, 0.0f, 0.0f});
    // Still a finite float, but far beyond the limit of 10000 units.
    scene.createObject("Vast").setLocalScale({1e38f, 1.0f, 1e38f});
    scene.finishLoading();
    // `where` is the path the error must name, `what` a part of its reason.
    struct Case {
        json section;
        const char* where;
        const char* what;
    };
    // In nlohmann's brace syntax, a list made up only of pairs that start with a string becomes an
    // object, and other lists become arrays. The last case repeats Rock one time more than the
    // limit and expects the complaint about length, not about repeats, so the length has to be
    // checked before the entries.
    const Case cases[] = {
        {json::object(), "navigation", "missing \"surfaces\""},
        {{{"surfaces", "Ground"}}, "navigation/surfaces", "expected an array"},
        {{{"surfaces", json::array()}}, "navigation/surfaces", "at least one"},
        {{{"surfaces", {"Nope"}}}, "navigation/surfaces/0", "no object \"Nope\""},
        {{{"surfaces", {"Ground"}}, {"obstacles", {"Rock", 7}}},
         "navigation/obstacles/1",
         "expected a string"},
        {{{"surfaces", {"Twin"}}}, "navigation/surfaces/0", "several objects"},
        {{{"surfaces", {"Ground"}}, {"cellSize", 0}}, "navigation/cellSize", "cellSize"},
        {{{"surfaces", {"Ground"}}, {"maxSlope", 90}}, "navigation/maxSlope", "maxSlope"},
        {{{"surfaces", {"Ground"}}, {"agentHeight", "tall"}},
         "navigation/agentHeight",
         "expected a number"},
        {{{"surfaces", {"Ground"}}, {"colour", 1}}, "navigation", "unknown key \"colour\""},
        {{{"surfaces", {"Tiny"}}}, "navigation", "no walkable area"},
        {{{"surfaces", {"Ground"}}, {"obstacles", {"Ground"}}}, "navigation", "no walkable area"},
        {{{"surfaces", {"Huge"}}, {"cellSize", 0.02}}, "navigation", "raise cellSize"},
        {{{"surfaces", {"Ground"}}, {"obstacles", {"Far"}}},
         "navigation/obstacles/0",
         "\"Far\" reaches beyond 10000 units"},
        {{{"surfaces", {"Vast"}}}, "navigation/surfaces/0", "\"Vast\" reaches beyond"},
        {{{"surfaces", {"Ground"}}, {"agentRadius", 11}}, "navigation/agentRadius", "[0, 10]"},
        // Each entry is a pass over the cells it covers: the lists are bounded, and an object
        // comes once.
        {{{"surfaces", {"Ground"}}, {"obstacles", {"Rock", "Tiny", "Rock"}}},
         "navigation/obstacles/2",
         "\"Rock\" is listed before, at obstacles/0"},
        {{{"surfaces", {"Ground", "Ground"}}},
         "navigation/surfaces/1",
         "\"Ground\" is listed before, at surfaces/0"},
        {{{"surfaces", {"Ground"}}, {"obstacles", json(kMaxNavObjects + 1, "Rock")}},
         "navigation/obstacles",
         "lists more than 64 objects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section.dump());
        // The last argument is the path that errors start from; keys and indexes are added to it.
        DataNode node(c.section, file, "navigation");
        try {
            NavWorld world(scene, &node, warnings);
            // Reached only when the constructor did not throw.
            ADD_FAILURE() << "no error";
        } catch (const SceneError& e) {
            std::string msg = e.what();
            // The colon closes the path, so an error at navigation/obstacles/0 does not pass for
            // one at navigation/obstacles.
            EXPECT_NE(msg.find(std::string("t.json: ") + c.where + ":"), std::string::npos) << msg;
            EXPECT_NE(msg.find(c.what), std::string::npos) << msg;
        }
    }
    // Looked at after all the cases: a bad section is an error and leaves no warning besides.
    EXPECT_TRUE(warnings.empty());
}

TEST_F(NavDataTest, AgentKeyReadsItsValuesAndRejectsBadOnes) {
    ComponentTable table;
    registerNavComponents(table);
    const ComponentReader* read = table.find("agent");
    ASSERT_NE(read, nullptr);
    // Nothing here runs the deferred work, so the agent's values must be in place as soon as the
    // reader returns.
    std::vector<std::function<void()>> deferred;
    LoadContext ctx{scene, warnings, deferred};

    // Whole numbers and fractions are mixed on purpose of the check: both must be accepted for
    // float fields.
    json good = {{"speed", 5},
                 {"acceleration", 12},
                 {"radius", 0.3},
                 {"stoppingDistance", 1},
                 {"baseOffset", 0.75}};
    GameObject& o = scene.createObject("Unit");
    (*read)(DataNode(good, file, "objects/Unit/agent"), o, ctx);
    const NavAgent* a = o.get<NavAgent>();
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->speed, 5.0f);
    EXPECT_FLOAT_EQ(a->acceleration, 12.0f);
    EXPECT_FLOAT_EQ(a->radius, 0.3f);
    EXPECT_FLOAT_EQ(a->stoppingDistance, 1.0f);
    EXPECT_FLOAT_EQ(a->baseOffset, 0.75f);

    // Each text holds path and reason together, so the message must have them side by side. Radius
    // is bounded on both sides, above 0 and at most 10, while a misspelt key is refused rather
    // than ignored.
    const std::pair<json, const char*> bad[] = {
        {{{"radius", 0}}, "objects/Bad/agent/radius: radius must be above 0"},
        {{{"radius", 10000}}, "objects/Bad/agent/radius: radius is at most 10"},
        {{{"speed", -1}}, "objects/Bad/agent/speed: speed must not be negative"},
        {{{"stoppingDistance", "far"}}, "objects/Bad/agent/stoppingDistance: expected a number"},
        {{{"speeed", 1}}, "objects/Bad/agent: unknown key \"speeed\""},
    };
    for (const auto& [node, what] : bad) {
        SCOPED_TRACE(node.dump());
        // A new object for each case, so nothing left by one failed read reaches the next; names
        // may repeat in a scene.
        GameObject& b = scene.createObject("Bad");
        try {
            (*read)(DataNode(node, file, "objects/Bad/agent"), b, ctx);
            ADD_FAILURE() << "no error";
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(what), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace pa::test
