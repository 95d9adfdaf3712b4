/*
 * Checks how a Scene finds objects by tag, name or path, and how hiding, reparenting and moving
 * them changes what it finds and where they stand. Tag lookups see active objects only, so the
 * tests hide, show and retag objects and then compare the lookups with known lists or with a plain
 * scan. The pose tests move parents and children and compare world positions. No scripts are
 * involved; each test builds its objects and most then call finishLoading before making changes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Scene.h"

namespace pa {
namespace {

// Quarter turns leave small rounding errors, so poses are compared within 1e-4 for each component.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class ObjectsTest : public ::testing::Test {
protected:
    Clock clock;
    Scene scene{"test", nullptr, &clock};
};

TEST_F(ObjectsTest, FindByTagReturnsActiveObjectsInCreationOrder) {
    GameObject& a = scene.createObject("A");
    GameObject& b = scene.createObject("B");
    GameObject& c = scene.createObject("C");
    // Tagged in an order other than that of creation, so the expected lists can only come from
    // creation order.
    for (GameObject* o : {&c, &a, &b})
        o->setTag("coin");
    scene.finishLoading();
    b.hide();
    EXPECT_EQ(scene.findAllWithTag("coin"), (std::vector<GameObject*>{&a, &c}));
    b.show();
    a.setTag("Untagged");
    EXPECT_EQ(scene.findAllWithTag("coin"), (std::vector<GameObject*>{&b, &c}));
    EXPECT_EQ(scene.findWithTag("coin"), &b);
    EXPECT_EQ(scene.findWithTag("nothing"), nullptr);
    EXPECT_EQ(scene.countWithTag("coin"), 2u);
}

TEST_F(ObjectsTest, TagChangesMoveWhenTheObjectsFoundChangeAndOnlyThen) {
    GameObject& a = scene.createObject("A");
    GameObject& b = scene.createObject("B");
    a.setTag("coin");
    b.setTag("gem");
    scene.finishLoading();
    // Asking about a tag that no object has is allowed and gives zero.
    EXPECT_EQ(scene.tagChanges("nothing"), 0u);
    struct Case {
        const char* what;
        std::function<void()> change;
        bool moves;
    };
    // The steps run in order on the same two objects, each starting from the state the last one
    // left. That is why hiding the coin a second time must not count as a change.
    const Case cases[] = {
        {"another tag's object hidden", [&] { b.hide(); }, false},
        {"a coin hidden", [&] { a.hide(); }, true},
        {"hidden again", [&] { a.hide(); }, false},
        {"shown", [&] { a.show(); }, true},
        {"retagged", [&] { a.setTag("gem"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint64_t before = scene.tagChanges("coin");
        c.change();
        // Only asks whether the number differs, not by how much it went up.
        EXPECT_EQ(scene.tagChanges("coin") != before, c.moves);
    }
}

TEST_F(ObjectsTest, TagIndexMatchesAScanThroughManyHidesAndShows) {
    std::vector<GameObject*> all;
    for (int i = 0; i < 500; ++i) {
        all.push_back(&scene.createObject("o"));
        all.back()->setTag("good");
    }
    scene.finishLoading();
    Random random(7);
    for (int round = 0; round < 4000; ++round) {
        // The upper bound is excluded, so the index runs from 0 to 499. The fixed seed makes each
        // run pick the same objects.
        GameObject* o = all[static_cast<std::size_t>(random.range(0, 500))];
        o->setActive(!o->activeSelf());
        // Happens in rounds 0, 500 and so on up to 3500, eight times in all, to objects that may
        // be hidden or shown at that moment.
        if (round % 500 == 0) o->setTag(o->tag() == "good" ? "bad" : "good");
    }
    // Built from each object's own state without a tag lookup. It also fixes the order: lookups
    // must list objects as scene.objects() does.
    std::vector<GameObject*> expected;
    for (GameObject* o : scene.objects())
        if (o->active() && o->tag() == "good") expected.push_back(o);
    EXPECT_EQ(scene.findAllWithTag("good"), expected);
    std::vector<Ref<GameObject>> refs;
    scene.findRefsWithTag("good", refs);
    ASSERT_EQ(refs.size(), expected.size());
    for (std::size_t i = 0; i < refs.size(); ++i)
        EXPECT_EQ(refs[i].get(), expected[i]) << "at " << i;
    EXPECT_EQ(scene.countWithTag("good"), expected.size());
    EXPECT_EQ(scene.findWithTag("good"), expected.empty() ? nullptr : expected.front());
}

TEST_F(ObjectsTest, HidingAParentDropsItsChildrenFromTheTagIndex) {
    GameObject& p = scene.createObject("P");
    GameObject& kid = scene.createObject("Kid", &p);
    kid.setTag("coin");
    scene.finishLoading();
    p.hide();
    // active() takes the parents into account, while activeSelf() is the object's own flag, which
    // hiding the parent leaves alone.
    EXPECT_FALSE(kid.active());
    EXPECT_TRUE(kid.activeSelf());
    EXPECT_EQ(scene.findWithTag("coin"), nullptr);
    p.show();
    EXPECT_EQ(scene.findWithTag("coin"), &kid);
}

TEST_F(ObjectsTest, ReparentingKeepsTheWorldPose) {
    GameObject& holder = scene.createObject("Holder");
    holder.setPosition({10, 0, 0});
    holder.setRotation(rotationAboutUp(90));
    holder.setLocalScale({2, 2, 2});
    GameObject& layer = scene.createObject("Layer");
    layer.setPosition({10, 1, 5});
    scene.finishLoading();

    // To stay in place the local pose has to change: the world offset (0, 1, 5) from the holder,
    // with its quarter turn and scale of 2 undone, becomes (-2.5, 0.5, 0), and the local scale
    // becomes a half.
    layer.setParent(&holder);
    expectNear(layer.position(), {10, 1, 5});
    expectNear(layer.lossyScale(), {1, 1, 1});
    // A world-space step ignores the holder's turn and scale, so the child moves by the same one
    // unit, from z 5 to 6.
    holder.translate({0, 0, 1}, Space::World);
    expectNear(layer.position(), {10, 1, 6});
    layer.setParent(nullptr);
    expectNear(layer.position(), {10, 1, 6});
}

TEST_F(ObjectsTest, ReparentingUnderOwnDescendantIsRefused) {
    GameObject& a = scene.createObject("A");
    GameObject& b = scene.createObject("B", &a);
    scene.finishLoading();
    // Refused without an exception, leaving both links as they were. Accepting it would close a
    // loop in which walking up the parents never ends.
    a.setParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

TEST_F(ObjectsTest, MovesAlongOwnAxesAndTurnsAboutAPoint) {
    GameObject& o = scene.createObject("O");
    o.setRotation(rotationAboutUp(90));
    // Without a space argument the step follows the object's own axes: after the quarter turn its
    // forward is world +x, so it lands at (2, 0, 0).
    o.translate({0, 0, 2});
    expectNear(o.position(), {2, 0, 0});
    // Turns the heading along with the position, so forward swings from +x to -z.
    o.rotateAround({0, 0, 0}, 90);
    expectNear(o.position(), {0, 0, -2});
    expectNear(o.forward(), {0, 0, -1});
}

TEST_F(ObjectsTest, FindsByUniqueNameOrPath) {
    GameObject& canvas = scene.createObject("Canvas");
    GameObject& label = scene.createObject("Label", &canvas);
    GameObject& other = scene.createObject("Other");
    scene.createObject("Label", &other);
    EXPECT_EQ(scene.find("Canvas"), &canvas);
    EXPECT_EQ(scene.find("Canvas/Label"), &label);
    // Two objects answer to "Label": the name alone names neither.
    EXPECT_EQ(scene.find("Label"), nullptr);
    // A path whose first part is missing finds nothing; it does not fall back to looking for
    // "Label" alone.
    EXPECT_EQ(scene.find("Nope/Label"), nullptr);
}

TEST_F(ObjectsTest, MovedObjectsAreReportedOnceWithTheirChildren) {
    GameObject& p = scene.createObject("P");
    GameObject& kid = scene.createObject("Kid", &p);
    // Only the child is tracked, so it is reported although just its parent was moved, and the
    // parent is not listed.
    Scene::setTracksMoves(kid, true);
    scene.finishLoading();
    p.setPosition({1, 0, 0});
    p.setPosition({2, 0, 0});
    std::vector<GameObject*> moved;
    scene.takeMoved(moved);
    EXPECT_EQ(moved, (std::vector<GameObject*>{&kid}));
    // Taking the list empties it in the scene, and the vector's old contents are replaced, not
    // added to.
    scene.takeMoved(moved);
    EXPECT_TRUE(moved.empty());
}

}  // namespace
}  // namespace pa
