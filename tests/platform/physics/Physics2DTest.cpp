// The canvas world: trigger stays every step, solid collisions begin once per touch.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "platform/physics/Physics2D.h"
#include "tests/platform/physics/PhysicsRig.h"

namespace pa::test {
namespace {

using Events = std::vector<std::string>;

struct Rig2D {
    Clock clock;
    Scene scene{"t", nullptr, &clock};
    std::unique_ptr<Physics2D> physics;

    GameObject& box(const std::string& name, Vec2 pos, Vec2 size, bool trigger = false,
                    std::optional<Body2D::Type> body = std::nullopt, float gravityScale = 0) {
        GameObject& o = scene.createObject(name);
        o.setLocalPosition({pos, 0});
        Collider2D& c = o.add<Collider2D>();
        c.size = size;
        c.trigger = trigger;
        if (body) {
            Body2D& b = o.add<Body2D>();
            b.type = *body;
            b.gravityScale = gravityScale;
        }
        return o;
    }
    void start() {
        scene.finishLoading();
        physics = std::make_unique<Physics2D>(scene);
    }
    Events step() {
        physics->step(kPhysicsStep);
        return describe(physics->contacts());
    }
};

constexpr auto kKinematic2D = Body2D::Type::Kinematic;
constexpr auto kDynamic2D = Body2D::Type::Dynamic;

TEST(Physics2D, TriggerPairStaysEveryStepUntilApart) {
    Rig2D r;
    GameObject& window = r.box("Window", {540, 960}, {100, 300}, true);
    GameObject& item = r.box("Item", {560, 960}, {200, 200}, false, kKinematic2D);
    // Static colliders never pair, even overlapping.
    r.box("Static", {540, 1100}, {50, 50});
    r.start();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(r.step(), Events{"Stay2D Window Item"});
    item.setPosition({900, 960, 0});
    EXPECT_EQ(r.step(), Events{});
    item.setPosition({560, 960, 0});
    window.hide();
    EXPECT_EQ(r.step(), Events{});
}

TEST(Physics2D, SolidPairBeginsOncePerTouch) {
    Rig2D r;
    GameObject& stopper = r.box("Stopper", {0, 960}, {100, 400});
    GameObject& item = r.box("Item", {300, 960}, {100, 100}, false, kKinematic2D);
    r.start();
    // The item slides left 25 units a step, as a reel item does, into the stopper and on.
    Events seen;
    int beganAt = -1;
    for (int i = 0; i < 12; ++i) {
        item.translate({-25, 0, 0});
        Events e = r.step();
        if (!e.empty() && beganAt < 0) beganAt = i;
        seen.insert(seen.end(), e.begin(), e.end());
    }
    EXPECT_EQ(seen, Events{"CollisionBegin2D Stopper Item"});
    // Faces meet at x = 200 - 25 * 8.
    EXPECT_EQ(beganAt, 7);
    // Apart and back: a new touch begins again; hidden and shown, too.
    item.setPosition({300, 960, 0});
    EXPECT_EQ(r.step(), Events{});
    item.setPosition({50, 960, 0});
    EXPECT_EQ(r.step(), Events{"CollisionBegin2D Stopper Item"});
    EXPECT_EQ(r.step(), Events{});
    stopper.hide();
    stopper.show();
    EXPECT_EQ(r.step(), Events{"CollisionBegin2D Stopper Item"});
}

TEST(Physics2D, DynamicBodyFallsOntoFloorAndBeginsOnce) {
    Rig2D r;
    r.box("Floor", {540, 100}, {1000, 100});
    GameObject& box = r.box("Box", {540, 400}, {100, 100}, false, kDynamic2D, 1.0f);
    r.start();
    Events seen;
    for (int i = 0; i < 150; ++i) {
        Events e = r.step();
        seen.insert(seen.end(), e.begin(), e.end());
    }
    EXPECT_EQ(seen, Events{"CollisionBegin2D Floor Box"});
    // Resting on the floor's top (y = 150) within Box2D's contact skin of one unit or so.
    EXPECT_NEAR(box.position().y, 200.0f, 2.0f);
    EXPECT_NEAR(box.position().x, 540.0f, 0.01f);
}

// Boxes let go at one point pair with a capped few of each other, never fewer with the
// floor: it holds them all.
TEST(Physics2D, BoxesAtOnePointPairWithAFewOfEachOtherAndAllWithTheFloor) {
    constexpr int kBoxes = 200;
    Rig2D r;
    r.box("Floor", {540, 100}, {4000, 100});
    std::vector<GameObject*> heap;
    for (int i = 0; i < kBoxes; ++i)
        heap.push_back(&r.box("Box", {540, 300}, {50, 50}, false, kDynamic2D, 1.0f));
    r.start();
    for (int i = 0; i < 100; ++i) {
        long boxPairs = 0;
        for (const std::string& e : r.step())
            boxPairs += e == "CollisionBegin2D Box Box";
        ASSERT_LE(boxPairs, kBoxes * kMaxBodyTouches) << i;
    }
    for (const GameObject* box : heap)
        ASSERT_GT(box->position().y, 170.0f) << "fell through the floor";
}

TEST(Physics2D, ShapesAndPlacesBox2DCannotTakeNeverReachIt) {
    // A dynamic box shrunk to nothing or to a sliver keeps a speck Box2D accepts.
    for (Vec3 scale : {Vec3(0.0f), Vec3(0.001f, 1.0f, 1.0f), Vec3(1e-30f)}) {
        SCOPED_TRACE(scale.x);
        Rig2D r;
        r.box("Floor", {540, 100}, {1000, 100});
        GameObject& box = r.box("Box", {540, 400}, {100, 100}, false, kDynamic2D, 1.0f);
        box.setLocalScale(scale);
        r.start();
        for (int i = 0; i < 10; ++i)
            r.step();
        EXPECT_LT(box.position().y, 400.0f);
    }
    // A script puts an object where no float arithmetic holds, or gives it such a scale: it
    // drops out, touching nothing, stays where it was put, and comes back when put back.
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        Vec3 position;
        Vec3 scale;
    } cases[] = {
        {{inf, 960, 0}, Vec3(1.0f)},  {{nan, 960, 0}, Vec3(1.0f)}, {{3e38f, -3e38f, 0}, Vec3(1.0f)},
        {{2e6f, 960, 0}, Vec3(1.0f)}, {{50, 960, 0}, Vec3(nan)},   {{50, 960, 0}, Vec3(inf)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position.x);
        for (auto type : {kKinematic2D, kDynamic2D}) {
            Rig2D r;
            r.box("Stopper", {0, 960}, {100, 400});
            GameObject& item = r.box("Item", {50, 960}, {100, 100}, false, type);
            r.start();
            EXPECT_EQ(r.step(), Events{"CollisionBegin2D Stopper Item"});
            item.setPosition(c.position);
            item.setLocalScale(c.scale);
            EXPECT_EQ(r.step(), Events{});
            EXPECT_EQ(r.step(), Events{});
            EXPECT_EQ(item.position().y == c.position.y, c.position.y == c.position.y);
            item.setPosition({50, 960, 0});
            item.setLocalScale(Vec3(1.0f));
            EXPECT_EQ(r.step(), Events{"CollisionBegin2D Stopper Item"});
        }
    }
}

}  // namespace
}  // namespace pa::test
