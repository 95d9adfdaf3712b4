// Scene-file readers for colliders and bodies.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/scene/ComponentTable.h"

namespace pa {
namespace {

// Runs JSON snippets through the component readers and checks either the fields of the component
// they add or the text of the error they throw. A table filled on construction maps a key such as
// "collider" to its reader, and read() runs that reader on a new object in the rig's own scene.
// error() wraps read() and turns a thrown SceneError into a string, so good values are tested
// through the first and bad ones through the second.
struct Reader {
    Clock clock;
    Scene scene{"t", nullptr, &clock};
    ComponentTable table;
    std::vector<std::string> warnings;
    std::vector<std::function<void()>> deferred;
    std::string file = "scenes/t.json";
    Reader() { registerPhysicsComponents(table); }

    // Returns the object rather than the component, so a caller picks the type with get(). The key
    // has to be a registered one, because the lookup's result is dereferenced at once. Each call
    // creates another object named "A".
    GameObject& read(const std::string& key, const std::string& text) {
        GameObject& o = scene.createObject("A");
        nlohmann::json json = nlohmann::json::parse(text);
        // The node's path is what the errors quote: for the key "collider" it is
        // "objects/A/collider", and a bad "shape" inside adds "/shape" to it.
        LoadContext ctx{scene, warnings, deferred};
        (*table.find(key))(DataNode(json, file, "objects/A/" + key), o, ctx);
        return o;
    }
    // The load error, or "" when the value reads.
    std::string error(const std::string& key, const std::string& text) {
        // Only a SceneError becomes a result. A snippet that is not valid JSON throws the parser's
        // own exception, which escapes and fails the test instead of passing for a reader's
        // complaint.
        try {
            read(key, text);
        } catch (const SceneError& e) {
            return e.what();
        }
        return "";
    }
};

TEST(PhysicsReaders, ReadEveryKey) {
    Reader r;
    auto* box = r.read("collider", R"({"shape": "box", "size": [1, 2, 3], "center": [0, 1, 0],
                                       "trigger": true})")
                    .get<Collider3D>();
    // Stops the test here if no collider was added, as the lines below dereference the pointer.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->shape, Collider3D::Shape::Box);
    EXPECT_EQ(box->size, Vec3(1, 2, 3));
    EXPECT_EQ(box->center, Vec3(0, 1, 0));
    EXPECT_TRUE(box->trigger);
    // This goes to a new object, so the box read above keeps its own collider and neither sees the
    // other's values.
    auto* capsule = r.read("collider", R"({"shape": "capsule", "radius": 0.3, "height": 1.8})")
                        .get<Collider3D>();
    EXPECT_EQ(capsule->shape, Collider3D::Shape::Capsule);
    EXPECT_FLOAT_EQ(capsule->radius, 0.3f);
    EXPECT_FLOAT_EQ(capsule->height, 1.8f);
    // The snippet leaves "trigger" out, so this checks the default.
    EXPECT_FALSE(capsule->trigger);
    auto* body =
        r.read("body", R"({"type": "dynamic", "mass": 2, "gravity": false})").get<Body3D>();
    EXPECT_EQ(body->type, Body3D::Type::Dynamic);
    EXPECT_FLOAT_EQ(body->mass, 2.0f);
    EXPECT_FALSE(body->useGravity);
    EXPECT_EQ(r.read("body", R"({"type": "kinematic"})").get<Body3D>()->type,
              Body3D::Type::Kinematic);
    auto* c2 = r.read("collider2d", R"({"size": [205, 300], "trigger": true})").get<Collider2D>();
    EXPECT_EQ(c2->size, Vec2(205, 300));
    EXPECT_TRUE(c2->trigger);
    auto* b2 = r.read("body2d", R"({"type": "dynamic", "gravityScale": 0.5})").get<Body2D>();
    EXPECT_EQ(b2->type, Body2D::Type::Dynamic);
    EXPECT_FLOAT_EQ(b2->gravityScale, 0.5f);
}

TEST(PhysicsReaders, BadValuesNameTheFieldAndTheProblem) {
    struct Bad {
        const char* key;
        const char* json;
        const char* error;
    };
    // Each row holds one fault. 1e39 parses as a double but is past the largest float, about
    // 3.4e38, so the refusal comes from the reader and names element 1 of the size. The 0.001 in
    // the collider2d row equals the lower limit for 3D sizes, yet lies under the 2D limit of 0.2.
    const Bad cases[] = {
        {"collider", R"({"shape": "box", "radius": 1})",
         "scenes/t.json: objects/A/collider: unknown key \"radius\""},
        {"collider", R"({"shape": "cone"})",
         "objects/A/collider/shape: unknown collider shape \"cone\" (box, sphere or capsule)"},
        {"collider", R"({"size": [1, 1, 1]})", "objects/A/collider: missing \"shape\""},
        {"collider", R"({"shape": "sphere", "radius": 0})",
         "objects/A/collider/radius: must be at least 0.001"},
        {"collider", R"({"shape": "capsule", "radius": 0.3, "height": 0.0001})",
         "objects/A/collider/height: must be at least 0.001"},
        {"collider", R"({"shape": "box", "size": [1, -1, 1]})",
         "every size must be at least 0.001"},
        {"collider", R"({"shape": "box", "size": [1, 1e39, 1]})",
         "objects/A/collider/size/1: number out of range"},
        {"collider", R"({"shape": "box", "trigger": "yes"})",
         "objects/A/collider/trigger: expected true or false"},
        {"collider", R"("box")", "objects/A/collider: expected an object"},
        {"body", R"({"type": "static"})",
         "objects/A/body/type: unknown body type \"static\" (kinematic or dynamic)"},
        {"body", R"({"type": "kinematic", "mass": 2})", "objects/A/body: unknown key \"mass\""},
        {"body", R"({"type": "dynamic", "mass": -1})", "objects/A/body/mass: must be above 0"},
        {"collider2d", R"({"size": [0, 10]})",
         "objects/A/collider2d/size: every size must be at least 0.2"},
        {"collider2d", R"({"size": [0.001, 10]})",
         "objects/A/collider2d/size: every size must be at least 0.2"},
        {"collider2d", R"({"shape": "box"})", "objects/A/collider2d: unknown key \"shape\""},
        {"body2d", R"({"type": "dynamic", "gravity": 1})",
         "objects/A/body2d: unknown key \"gravity\""},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.json);
        // A new scene for each row, so that find("A") below can only meet this row's object.
        Reader r;
        // A bad value that reads without complaint gives "", which contains none of the expected
        // texts, so the row fails.
        EXPECT_THAT(r.error(c.key, c.json), ::testing::HasSubstr(c.error));
        // The object outlives the failed read, but must not be left with a half-read collider.
        EXPECT_EQ(r.scene.find("A")->get<Collider3D>(), nullptr);
    }
}

}  // namespace
}  // namespace pa
