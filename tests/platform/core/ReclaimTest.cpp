/*
 * Exercises how a scene frees spawned trees that are hidden at the root and reached by nothing.
 * The fixture builds one lasting object, Keeper, and a template of two nodes, Crate with Lid; the
 * tests spawn copies, hide them, call reclaim() and look at what is left. Hiding alone frees
 * nothing: the object goes in a later reclaim(), and until then pointers to it still work. The
 * last tests follow the effects elsewhere, in the name index and in the lists handed to the
 * drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/RefList.h"
#include "platform/core/Scene.h"
#include "platform/core/ScriptRegistry.h"

namespace pa {
namespace {

// Holds objects the ways game code may: a reference field, a list field, a timer.
class Holder : public Script {
public:
    static void bind(ScriptBinder<Holder>& b) {
        b.field("held", &Holder::held);
        b.field("list", &Holder::list);
        b.field("shared", &Holder::shared);
        // The timer case needs this: a timer that asks for an unregistered method is refused.
        b.method("ping", &Holder::ping);
    }
    void ping() { ++pings; }
    void pingLater(float delay) { invoke(&Holder::ping, delay); }

    Ref<GameObject> held;
    std::vector<Ref<GameObject>> list;
    RefList shared;
    int pings = 0;
};

// A component that lets game code reach an object, as a button reaches its target.
struct Pointer : ComponentOf<Pointer> {
    ObjectId target;
    // The target is a bare id, so the component reports it itself: the address of the first id and
    // a count of 1.
    void visitReferences(ObjectVisitor visit, void* context) const override {
        visit(context, &target, 1);
    }
};

// Members are public: the table of cases below reaches them from plain functions.
class ReclaimTest : public ::testing::Test {
public:
    // Keeper is made with createObject, not spawned, so a reclaim never takes it. Template nodes
    // are not among the scene's objects: with no spawns left, objects() holds Keeper alone.
    void SetUp() override {
        registry.add<Holder>("Holder");
        scene = std::make_unique<Scene>("test", nullptr, &clock);
        keeper = &scene->createObject("Keeper");
        scene->addScript(*keeper, *registry.find("Holder"));
        Template& t = scene->createTemplate("crate");
        GameObject& root = t.createNode("Crate", nullptr);
        t.createNode("Lid", &root);
        scene->addScript(root, *registry.find("Holder"));
        crate = &t;
        scene->finishLoading();
    }
    GameObject& spawn(GameObject* parent = nullptr) {
        return scene->spawn(*crate, Vec3(0.0f), identityRotation(), parent);
    }
    static Holder& holder(GameObject& o) { return *o.script<Holder>(); }
    // Compares addresses without reading through the pointer, so it may be asked about an object
    // that is already gone.
    bool alive(const GameObject* o) const {
        const auto& all = scene->objects();
        return std::find(all.begin(), all.end(), o) != all.end();
    }

    ScriptRegistry registry;
    // Declared before the scene, which is given its address, and so destroyed after it.
    Clock clock;
    std::unique_ptr<Scene> scene;
    GameObject* keeper = nullptr;
    const Template* crate = nullptr;
};

TEST_F(ReclaimTest, StaleReferenceReadsAsNoneAndTheSlotServesTheNextSpawn) {
    GameObject& first = spawn();
    // Copied now, because `first` must not be read after the reclaim.
    const ObjectId oldId = first.handle();
    Ref<GameObject> ref(first);
    Ref<GameObject> lid(first.child("Lid"));
    first.hide();
    // Two objects, Crate and Lid: the tree goes as a whole.
    EXPECT_EQ(scene->reclaim(), 2u);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_FALSE(lid);
    EXPECT_TRUE(ref == Ref<GameObject>());
    EXPECT_EQ(scene->find("Crate"), nullptr);
    EXPECT_EQ(scene->objects().size(), 1u);

    GameObject& second = spawn();
    // The reclaim freed two slots and the spawn fills two, in an order the test leaves open, so
    // either new node may sit in the old slot.
    EXPECT_TRUE(second.handle().index == oldId.index ||
                second.child("Lid")->handle().index == oldId.index);
    // The new object in the old slot is not what the old reference names.
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene->find("Crate"), &second);
}

#ifndef NDEBUG
// Following a reference without testing it is a fault in the script: a debug build stops
// there rather than reading through a null pointer.
TEST_F(ReclaimTest, FollowingAStaleOrEmptyReferenceStopsADebugBuild) {
    GameObject& gone = spawn();
    Ref<GameObject> stale(gone);
    gone.hide();
    scene->reclaim();
    Ref<GameObject> empty;
    EXPECT_DEATH((void)stale->name(), "empty or gone Ref");
    EXPECT_DEATH((void)(*empty).name(), "empty or gone Ref");
}
#endif

TEST_F(ReclaimTest, ReachableTreesAreKeptAndGoOnceLetGo) {
    struct Case {
        const char* name;
        // Holds `target` (spawned and shown) some way, then hides it.
        void (*hold)(ReclaimTest& t, GameObject& target);
        // Lets go of it.
        void (*release)(ReclaimTest& t, GameObject& target);
    };
    // Each way of holding is paired with its release. The timer case asks for a call at 1 s and
    // lets go by firing what is due at 2 s; the fixture's clock itself never moves.
    const Case cases[] = {
        {"a reference field", [](ReclaimTest& t, GameObject& o) { holder(*t.keeper).held = o; },
         [](ReclaimTest& t, GameObject&) { holder(*t.keeper).held = nullptr; }},
        {"a reference into its tree",
         [](ReclaimTest& t, GameObject& o) { holder(*t.keeper).held = o.child("Lid"); },
         [](ReclaimTest& t, GameObject&) { holder(*t.keeper).held = nullptr; }},
        {"a list field",
         [](ReclaimTest& t, GameObject& o) { holder(*t.keeper).list = {Ref<GameObject>(o)}; },
         [](ReclaimTest& t, GameObject&) { holder(*t.keeper).list.clear(); }},
        {"far down a long list",
         [](ReclaimTest& t, GameObject& o) {
             std::vector<Ref<GameObject>> list(40, Ref<GameObject>(*t.keeper));
             // Entry 37 of 40 is the only one naming the target, the rest name Keeper, so a search
             // that looked at just the start of the list would lose it.
             list[37] = o;
             holder(*t.keeper).list = list;
         },
         [](ReclaimTest& t, GameObject&) { holder(*t.keeper).list.clear(); }},
        {"a list that another shown tree holds a copy of",
         [](ReclaimTest& t, GameObject& o) {
             GameObject& other = t.spawn();
             // Renamed so that the release, which is handed only the target, can find this tree
             // again. It is never hidden and stays in the scene for the later cases.
             other.setName("Other");
             holder(other).shared = RefList{o};
             holder(*t.keeper).shared = holder(other).shared;
         },
         [](ReclaimTest& t, GameObject&) {
             // Both copies have to be emptied, since either one alone still reaches the target.
             holder(*t.keeper).shared.clear();
             holder(*t.scene->find("Other")).shared.clear();
         }},
        {"its own pending timer", [](ReclaimTest&, GameObject& o) { holder(o).pingLater(1.0f); },
         [](ReclaimTest& t, GameObject&) { t.scene->timers().fireDue(2.0); }},
        {"a hidden tree that is itself held",
         [](ReclaimTest& t, GameObject& o) {
             GameObject& middle = t.spawn();
             holder(middle).held = o;
             holder(*t.keeper).held = middle;
             // Now the target hangs on a chain: Keeper holds the hidden middle, which holds the
             // target. Once Keeper lets go, a single reclaim has to free the target too, though
             // the middle still refers to it.
             middle.hide();
         },
         [](ReclaimTest& t, GameObject&) { holder(*t.keeper).held = nullptr; }},
        {"a component added in play",
         [](ReclaimTest& t, GameObject& o) { t.keeper->add<Pointer>().target = o.handle(); },
         [](ReclaimTest& t, GameObject&) { t.keeper->get<Pointer>()->target = {}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& target = spawn();
        c.hold(*this, target);
        target.hide();
        scene->reclaim();
        // Stops the test on failure, because the next lines read through `target`.
        ASSERT_TRUE(alive(&target));
        // Whichever node is held, root or Lid, the whole tree stays.
        EXPECT_TRUE(alive(target.child("Lid")));
        c.release(*this, target);
        // The target is not hidden a second time, so a tree that one pass kept must still be
        // considered by the next.
        scene->reclaim();
        EXPECT_FALSE(alive(&target));
    }
}

TEST_F(ReclaimTest, EveryWayToAHiddenSpawnedRootMakesACandidate) {
    struct Case {
        const char* name;
        // Leaves a spawned tree hidden at the root, held by nothing.
        GameObject& (*make)(ReclaimTest& t);
    };
    const Case cases[] = {
        {"hidden itself",
         [](ReclaimTest& t) -> GameObject& {
             GameObject& o = t.spawn();
             o.hide();
             return o;
         }},
        {"spawned from a hidden template root",
         [](ReclaimTest& t) -> GameObject& {
             Template& hidden = t.scene->createTemplate("hiddenCrate");
             // The root starts inactive, so its copy is hidden from the spawn on, with no call to
             // hide().
             hidden.createNode("HiddenCrate", nullptr).setActive(false);
             return t.scene->spawn(hidden, Vec3(0.0f), identityRotation());
         }},
        {"a hidden child taken out of its tree",
         [](ReclaimTest& t) -> GameObject& {
             GameObject& lid = *t.spawn().child("Lid");
             lid.hide();
             // Hidden while still a child, Lid becomes a hidden root only here. The Crate it came
             // from stays shown and is not freed.
             lid.setParent(nullptr);
             return lid;
         }},
        {"hidden, shown again before a reclaim, hidden after it",
         [](ReclaimTest& t) -> GameObject& {
             GameObject& o = t.spawn();
             o.hide();
             o.show();
             // The tree is shown at this point, so the pass frees nothing; the next hide() must
             // make it a candidate afresh. Zero also relies on the earlier cases leaving nothing
             // hidden behind.
             EXPECT_EQ(t.scene->reclaim(), 0u);
             o.hide();
             return o;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = c.make(*this);
        scene->reclaim();
        EXPECT_FALSE(alive(&o));
    }
}

TEST_F(ReclaimTest, ObjectsUnderAParentAndSceneObjectsStay) {
    GameObject& shownParent = scene->createObject("Shelf");
    GameObject& underParent = spawn(&shownParent);
    underParent.hide();
    keeper->hide();
    GameObject& shown = spawn();
    // Three reasons to stay: the first object is hidden but has a parent, Keeper is a hidden root
    // but was not spawned, and the third is a spawned root but shown.
    EXPECT_EQ(scene->reclaim(), 0u);
    EXPECT_TRUE(alive(&underParent));
    EXPECT_TRUE(alive(keeper));
    EXPECT_TRUE(alive(&shown));
    // Hidden with its parent, it still hangs under an object the scene keeps.
    shownParent.hide();
    EXPECT_EQ(scene->reclaim(), 0u);
    EXPECT_TRUE(alive(&underParent));
}

TEST_F(ReclaimTest, RenamingKeepsTheNameIndex) {
    GameObject& o = spawn();
    o.setName("Box");
    EXPECT_EQ(scene->find("Box"), &o);
    EXPECT_EQ(scene->find("Crate"), nullptr);
    // Paths through the renamed root must follow the new name as well.
    EXPECT_EQ(scene->find("Box/Lid"), o.child("Lid"));
    o.hide();
    scene->reclaim();
    EXPECT_EQ(scene->find("Box"), nullptr);
    EXPECT_TRUE(scene->findAllNamed("Box").empty());
}

}  // namespace
}  // namespace pa

namespace pa {
namespace {

// The drawing's lists: nothing before it first takes them; then each changed object once
// however often it changed, its children with it; an object hidden and reclaimed before
// the next take comes as a gone id, never as a changed object.
TEST_F(ReclaimTest, DrawingHearsOfEachChangeOnceAndOfWhatWent) {
    std::vector<GameObject*> changed;
    std::vector<ObjectId> gone;
    GameObject& early = spawn();
    // The first take reports nothing, although Keeper and `early` already exist.
    scene->takeDrawChanges(changed, gone);
    EXPECT_TRUE(changed.empty());
    EXPECT_TRUE(gone.empty());

    GameObject& late = spawn();
    early.setPosition({1, 0, 0});
    early.setPosition({2, 0, 0});
    scene->takeDrawChanges(changed, gone);
    // Four entries: `late` is new, and `early` was moved twice but counts once; each brings its
    // Lid.
    std::vector<GameObject*> expected{&late, late.child("Lid"), &early, early.child("Lid")};
    // Sorted on both sides, since the order of the list is not part of what is tested.
    std::sort(changed.begin(), changed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(changed, expected);

    // Read before the reclaim, after which the objects can no longer be asked for their ids.
    const std::vector<ObjectId> ids{late.handle(), late.child("Lid")->handle()};
    late.hide();
    ASSERT_EQ(scene->reclaim(), 2u);
    scene->takeDrawChanges(changed, gone);
    // The four entries of the last take are gone from the vector: a take replaces what it held.
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(gone.size(), 2u);
    for (ObjectId id : ids)
        EXPECT_NE(std::find(gone.begin(), gone.end(), id), gone.end());
}

}  // namespace
}  // namespace pa
