// The contact rules of the 3D world, as a table of small scenes stepped a few times.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/core/GlmConvert.h"
#include "tests/platform/physics/PhysicsRig.h"

namespace pa::test {
namespace {

using Events = std::vector<std::string>;

// One step of the world. `expect` is the full list of its events in order, so an empty list
// demands a silent step.
struct Step {
    // Runs before the step (a script's move, a hide); may be empty.
    std::function<void(Rig3D&)> before;
    Events expect;
};

// A scene and the steps played on it. `build` runs before the world starts, and the steps share
// one rig, so each sees the pairs left by those before it.
struct Case {
    const char* name;
    std::function<void(Rig3D&)> build;
    std::vector<Step> steps;
};

// K: a kinematic ball; T: a static trigger box, both at the origin.
void ballInTrigger(Rig3D& r) {
    // The ball reaches 0.5 from the origin and the box 1, so K starts wholly inside T. Cases that
    // send K to x = 5 leave a gap of 5 - 0.5 - 1 = 3.5.
    r.sphere("K", Vec3(0.0f), 0.5f, false, kKinematic);
    r.box("T", Vec3(0.0f), Vec3(2.0f), true);
}

// The first step of a contact reports both its begin and a stay. Cases that name their pair K and
// T can share these lists.
const Events kBeginKT{"Begin K T", "Stay K T"};
const Events kStayKT{"Stay K T"};

// A step reads {action, events}; {} as the action means that nothing is done before the step.
const Case kCases[] = {
    {"a new pair begins and stays in its first step, then stays every step",
     ballInTrigger,
     {{{}, kBeginKT}, {{}, kStayKT}, {{}, kStayKT}}},
    {"a pair that separates ends once",
     ballInTrigger,
     {{{}, kBeginKT},
      {[](Rig3D& r) {
           r.object("K").setPosition({5, 0, 0});
       },
       {"End K T"}},
      {{}, {}}}},
    {"hiding reports no end and forgets the pair; showing begins afresh",
     ballInTrigger,
     {{{}, kBeginKT},
      {[](Rig3D& r) { r.object("T").hide(); }, {}},
      {[](Rig3D& r) { r.object("T").show(); }, kBeginKT}}},
    {"hidden and shown again between two steps, a pair still begins afresh",
     ballInTrigger,
     {{{}, kBeginKT},
      {[](Rig3D& r) {
           // The shapes never come apart here, yet hiding drops the pair: no end is reported and
           // the next step begins it again.
           r.object("K").hide();
           r.object("K").show();
       },
       kBeginKT}}},
    {"hiding the body itself reports nothing either",
     ballInTrigger,
     {{{}, kBeginKT}, {[](Rig3D& r) { r.object("K").hide(); }, {}}, {{}, {}}}},
    {"two static colliders never report, even when one is moved onto the other",
     [](Rig3D& r) {
         r.box("A", Vec3(0.0f), Vec3(1.0f), true);
         r.box("B", Vec3(0.0f), Vec3(1.0f));
         // C stands clear at (5, 5, 5) until it is put onto both A and B. None of the three has a
         // body, so even the trigger A stays silent.
         r.box("C", Vec3(5.0f), Vec3(1.0f));
     },
     {{{}, {}}, {[](Rig3D& r) { r.object("C").setPosition(Vec3(0.0f)); }, {}}}},
    {"solid colliders report like triggers",
     [](Rig3D& r) {
         r.box("K", Vec3(0.0f), Vec3(1.0f), false, kKinematic);
         // The boxes reach 0.5 each and their centres are 0.9 apart, so they overlap by 0.1.
         // Neither is a trigger.
         r.box("T", Vec3(0.9f, 0, 0), Vec3(1.0f));
     },
     {{{}, kBeginKT}, {{}, kStayKT}}},
    {"a kinematic body standing still keeps staying",
     [](Rig3D& r) {
         r.sphere("K", Vec3(0.0f), 0.5f, true, kKinematic);
         // Centres 0.8 apart with radii of 0.5 overlap by 0.2. Nothing moves in any step, and the
         // stays must go on all the same.
         r.sphere("T", Vec3(0.0f, 0.8f, 0.0f), 0.5f, false, kKinematic);
     },
     {{{}, kBeginKT}, {{}, kStayKT}, {{}, kStayKT}, {{}, kStayKT}}},
    {"a body deep inside a large trigger stays",
     [](Rig3D& r) {
         // The ball's surface is 9.8 away from the nearest face of the box, so contact has to mean
         // shared volume and not crossing surfaces.
         r.sphere("K", Vec3(0.0f), 0.2f, false, kKinematic);
         r.box("T", Vec3(0.0f), Vec3(20.0f), true);
     },
     {{{}, kBeginKT}, {{}, kStayKT}}},
    {"a static collider moved by a script onto a body begins",
     [](Rig3D& r) {
         // Here the body stands still and the collider without one is moved, so a check made only
         // when bodies move would miss the contact.
         r.sphere("K", Vec3(0.0f), 0.5f, false, kKinematic);
         r.box("T", Vec3(10.0f, 0, 0), Vec3(1.0f), true);
     },
     {{{}, {}}, {[](Rig3D& r) { r.object("T").setPosition(Vec3(0.0f)); }, kBeginKT}}},
    {"a collider follows its moved parent",
     [](Rig3D& r) {
         r.sphere("K", Vec3(0.0f), 0.5f, false, kKinematic);
         GameObject& p = r.scene.createObject("P");
         p.setLocalPosition({10, 0, 0});
         Collider3D c;
         c.trigger = true;
         // T keeps its local position at the parent's origin throughout; only P is moved, so the
         // new place reaches the collider through its parent.
         r.place("T", Vec3(0.0f), c, std::nullopt, &p);
     },
     {{{}, {}},
      {[](Rig3D& r) { r.object("P").setPosition(Vec3(0.0f)); }, kBeginKT},
      {[](Rig3D& r) {
           r.object("P").setPosition({0, 10, 0});
       },
       {"End K T"}}}},
    {"a pair whose scripts hear no stays reports its begin and its end only",
     [](Rig3D& r) {
         // Set before the objects are made, since the ear applies to those created after it.
         r.ear = "BeginEar";
         ballInTrigger(r);
     },
     {{{}, {"Begin K T"}},
      {{}, {}},
      {[](Rig3D& r) {
           r.object("K").setPosition({5, 0, 0});
       },
       {"End K T"}}}},
    {"a pair whose scripts hear begins alone reports its begin only",
     [](Rig3D& r) {
         r.ear = "BeginOnlyEar";
         ballInTrigger(r);
     },
     {{{}, {"Begin K T"}},
      {{}, {}},
      {[](Rig3D& r) {
           // The separation goes unreported as no script hears ends, but the pair must still be
           // dropped, or the return in the next step could not begin it again.
           r.object("K").setPosition({5, 0, 0});
       },
       {}},
      {[](Rig3D& r) { r.object("K").setPosition(Vec3(0.0f)); }, {"Begin K T"}}}},
    {"one side that hears stays is enough for the pair's stays",
     [](Rig3D& r) {
         r.sphere("K", Vec3(0.0f), 0.5f, false, kKinematic);
         // Changed between the two objects: K keeps the rig's usual ear and only T gets the one
         // that hears no stays.
         r.ear = "BeginEar";
         r.box("T", Vec3(0.0f), Vec3(2.0f), true);
     },
     {{{}, kBeginKT}, {{}, kStayKT}}},
    {"begins, then stays, then ends, each in object-id order",
     [](Rig3D& r) {
         r.sphere("A", Vec3(0.0f), 0.5f, false, kKinematic);
         r.box("B", Vec3(0.0f), Vec3(1.0f), true);
         r.box("C", Vec3(5, 0, 0), Vec3(1.0f), true);
         r.sphere("D", Vec3(5, 0, 0), 0.5f, false, kKinematic);
     },
     {{{}, {"Begin A B", "Begin C D", "Stay A B", "Stay C D"}},
      {[](Rig3D& r) {
           // D and A change places before a single step, so two pairs end while two others begin.
           // A now lies in C and D in B, and the new pairs are named with the earlier object
           // first.
           r.object("D").setPosition(Vec3(0.0f));
           r.object("A").setPosition({5, 0, 0});
       },
       {"Begin A C", "Begin B D", "Stay A C", "Stay B D", "End A B", "End C D"}}}},
};

TEST(Contacts3D, FollowTheContactRules) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Rig3D rig;
        c.build(rig);
        rig.start();
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i + 1));
            // Calling an empty std::function would throw, so steps without an action skip it.
            if (c.steps[i].before) c.steps[i].before(rig);
            EXPECT_EQ(rig.step(), c.steps[i].expect);
        }
    }
}

TEST(Contacts3D, SpawnedAndShownObjectsJoinTheWorld) {
    Rig3D rig;
    rig.sphere("K", Vec3(0.0f), 0.5f, false, kKinematic);
    GameObject& later = rig.box("T", Vec3(0.0f), Vec3(1.0f), true);
    // Inactive before the start, T is left out of the world: the collider count shows K alone, and
    // the template's coin is not counted either.
    later.setActive(false);
    Template& t = rig.scene.createTemplate("coin");
    t.createNode("Coin", nullptr).add<Collider3D>().trigger = true;
    rig.start();
    EXPECT_EQ(rig.physics->colliderCount(), 1u);
    EXPECT_EQ(rig.step(), Events{});

    later.show();
    GameObject& coin = rig.scene.spawn(t, {0, 0.5f, 0}, identityRotation());
    // Showing and spawning add their colliders at once, without waiting for a step.
    EXPECT_EQ(rig.physics->colliderCount(), 3u);
    // T was created before the coin, so its pair comes first in both the begins and the stays.
    EXPECT_EQ(rig.step(), (Events{"Begin K T", "Begin K Coin", "Stay K T", "Stay K Coin"}));
    coin.hide();
    EXPECT_EQ(rig.physics->colliderCount(), 2u);
    EXPECT_EQ(rig.step(), kStayKT);
}

Collider3D ball(float radius) {
    Collider3D c;
    c.shape = Collider3D::Shape::Sphere;
    c.radius = radius;
    return c;
}
Collider3D capsule(float radius, float height) {
    Collider3D c;
    c.shape = Collider3D::Shape::Capsule;
    c.radius = radius;
    c.height = height;
    return c;
}
// Sets no shape and so relies on the collider's default being a box.
Collider3D cube(float edge) {
    Collider3D c;
    c.size = Vec3(edge);
    return c;
}

// Two shapes with their turns, and the centre distance at which they just meet. `side` has to be a
// unit vector, because K is placed at `side` times a distance.
struct MeetCase {
    const char* name;
    Collider3D k;
    Quat kTurn;
    Collider3D t;
    Quat tTurn;
    // K comes from this side of T; their surfaces meet at this distance of the centres.
    Vec3 side;
    float meet;
};

// These values are computed at start-up in the order they stand in the file, so they must stay
// above the table that uses them.
const Quat kNoTurn = identityRotation();
// A quarter turn about z lays a capsule's long axis along x. Height 3 then reaches 1.5 towards K's
// side, and an upright capsule adds its radius of 0.5, which gives the 2.0 in the table.
const Quat kLying = fromGlm(glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 0, 1)));
// An eighth turn about y points a vertical edge of the box along x. For an edge length of 2 that
// edge is sqrt(2), about 1.414, from the centre instead of 1.
const Quat kDiamond = fromGlm(glm::angleAxis(glm::quarter_pi<float>(), glm::vec3(0, 1, 0)));
const float kRoot2 = std::sqrt(2.0f);
const float kRoot3 = std::sqrt(3.0f);

// The distances are worked out by hand from the shapes. For the box corner, (1, 1, 1) is sqrt(3)
// from the centre and the ball adds 0.5, so they meet at about 2.232 along the diagonal.
const MeetCase kMeetCases[] = {
    {"two balls", ball(0.5f), kNoTurn, ball(0.25f), kNoTurn, {1, 0, 0}, 0.75f},
    {"a ball and a box face", ball(0.5f), kNoTurn, cube(2), kNoTurn, {0, 1, 0}, 1.5f},
    {"a ball and a box corner", ball(0.5f), kNoTurn, cube(2), kNoTurn, pa::normalize(Vec3(1, 1, 1)),
     kRoot3 + 0.5f},
    {"an upright capsule on a box", capsule(0.5f, 3), kNoTurn, cube(2), kNoTurn, {0, 1, 0}, 2.5f},
    {"a lying capsule's end and an upright capsule",
     capsule(0.5f, 3),
     kLying,
     capsule(0.5f, 3),
     kNoTurn,
     {1, 0, 0},
     2.0f},
    {"a capsule and a turned box's edge",
     capsule(0.5f, 3),
     kNoTurn,
     cube(2),
     kDiamond,
     {1, 0, 0},
     kRoot2 + 0.5f},
    {"a ball and a capsule's side",
     ball(0.5f),
     kNoTurn,
     capsule(0.5f, 3),
     kNoTurn,
     {0, 0, 1},
     1.0f},
    {"two boxes, one turned", cube(2), kDiamond, cube(2), kNoTurn, {1, 0, 0}, 1.0f + kRoot2},
};

TEST(Contacts3D, ShapesTouchWhereTheirSurfacesMeet) {
    for (const MeetCase& c : kMeetCases) {
        SCOPED_TRACE(c.name);
        Rig3D rig;
        // Tries 0.01 to either side of the meeting distance, so two balls meeting at 0.75 must
        // touch at 0.74 and be apart at 0.76.
        GameObject& k = rig.place("K", c.side * (c.meet - 0.01f), c.k, kKinematic);
        k.setLocalRotation(c.kTurn);
        rig.place("T", Vec3(0.0f), c.t, std::nullopt).setLocalRotation(c.tTurn);
        rig.start();
        EXPECT_EQ(rig.step(), kBeginKT) << "just inside";
        k.setPosition(c.side * (c.meet + 0.01f));
        EXPECT_EQ(rig.step(), Events{"End K T"}) << "just apart";
        k.setPosition(c.side * (c.meet - 0.01f));
        EXPECT_EQ(rig.step(), kBeginKT) << "back inside";
    }
}

// Triggers at rest that no script hears (a carpet of pickups, one lying over cell
// borders, one wider than the farm) meet a walker that hears exactly where their shapes
// touch it: each begins once and ends once, and one moved into its way begins again.
TEST(Contacts3D, AWalkerOverQuietTriggersMeetsTheOnesItTouches) {
    // The walker goes along z = 0.1 with radius 0.3, so it covers z from -0.2 to 0.4. Which
    // triggers it should meet follows from that band.
    Rig3D rig;
    GameObject& walker = rig.sphere("W", {-8.0f, 0.0f, 0.1f}, 0.3f, true, kKinematic);
    // Switched off after the walker is made, so the walker hears and the triggers created from
    // here on do not.
    rig.hearing = false;
    std::map<std::string, int> expectedBegins;
    for (int i = 0; i < 30; ++i)
        for (int j = 0; j < 30; ++j) {
            // 900 pickups, 0.5 apart, from -7.25 to 7.25. The coordinates are multiples of 0.25,
            // which a float holds exactly, so comparing z with == below is sound. The next rows,
            // at 0.75 and -0.75, are 0.65 and 0.85 from the line, beyond the 0.5 at which two
            // balls touch.
            const Vec3 at(-7.25f + 0.5f * static_cast<float>(i), 0.0f,
                          -7.25f + 0.5f * static_cast<float>(j));
            const std::string name = "P" + std::to_string(i) + "_" + std::to_string(j);
            rig.sphere(name, at, 0.2f, true);
            // The walker passes within 0.15 and 0.35 of the two rows beside its line.
            if (at.z == 0.25f || at.z == -0.25f) expectedBegins[name] = 1;
        }
    // Its centre lies in a cell beyond the walker's box, its own box reaches into it.
    rig.sphere("Edge", {5.1f, 0.0f, 0.52f}, 0.2f, true);
    // Edge lies 0.42 from the walker's line, inside the 0.5 of the two radii together.
    expectedBegins["Edge"] = 1;
    rig.box("Border", {3.0f, 0.0f, 0.0f}, Vec3(0.6f), true);
    rig.box("Field", {0.0f, 0.0f, 0.0f}, {400.0f, 0.1f, 400.0f}, true);
    // Wider than a cell: a zone in the walker's way, one beside it, and a wider field.
    rig.box("Zone", {-4.0f, 0.0f, 1.5f}, Vec3(3.0f), true);
    // Aside starts at z = 1.5 and is never reached, so it is missing from the expected begins;
    // Zone starts at z = 0 and Wide ends at about 0.1, both inside the walker's band.
    rig.box("Aside", {0.0f, 0.0f, 3.0f}, Vec3(3.0f), true);
    rig.box("Wide", {0.0f, 0.0f, -9.9f}, {10.0f, 1.0f, 20.0f}, true);
    GameObject& late = rig.box("Late", {0.0f, 0.0f, 5.0f}, Vec3(0.2f), true);
    expectedBegins["Border"] = 1;
    expectedBegins["Field"] = 1;
    expectedBegins["Zone"] = 1;
    expectedBegins["Wide"] = 1;
    rig.start();

    std::map<std::string, int> begins;
    std::map<std::string, int> ends;
    // Tallies begins and ends by the other object's name, cutting off the prefix. W was created
    // first, so it leads the name of its pairs.
    auto count = [&](const Events& events) {
        // No pair is reported twice in a step, however many cells its trigger lies over.
        EXPECT_EQ(std::set<std::string>(events.begin(), events.end()).size(), events.size());
        for (const std::string& e : events) {
            if (e.rfind("Begin W ", 0) == 0) ++begins[e.substr(8)];
            if (e.rfind("End W ", 0) == 0) ++ends[e.substr(6)];
        }
    };
    // 201 steps take the walker from x = -8 to 12, clear of everything but Field.
    for (int s = 0; s <= 200; ++s) {
        walker.setPosition({-8.0f + 0.1f * static_cast<float>(s), 0.0f, 0.1f});
        count(rig.step());
    }
    EXPECT_EQ(begins, expectedBegins);
    // Field reaches 200 units out, so the walker starts and finishes inside it and that pair never
    // ends.
    expectedBegins.erase("Field");
    EXPECT_EQ(ends, expectedBegins);

    begins.clear();
    late.setPosition(walker.position());
    count(rig.step());
    // Field still touches the walker here but only stays, so Late has to be the single begin.
    EXPECT_EQ(begins, (std::map<std::string, int>{{"Late", 1}}));
}

// A walker that hears, among many more solid colliders than movers: each post it passes
// (0.8 of every unit within reach) begins once as its shape reaches it and ends once as
// it leaves, however far it walks between the world's looks around it.
TEST(Contacts3D, AWalkerAmongManyStillCollidersMeetsEachInTurn) {
    Rig3D rig;
    GameObject& walker = rig.sphere("W", {-1.0f, 0.0f, 0.0f}, 0.3f, true, kKinematic);
    rig.hearing = false;
    // A post reaches 0.1 and the walker 0.3, so they touch within 0.4 on either side. Posts one
    // unit apart leave a gap of 0.2, so one contact ends before the next begins.
    for (int i = 0; i < 20; ++i)
        rig.box("Post" + std::to_string(i), {static_cast<float>(i), 0.0f, 0.0f}, Vec3(0.2f));
    rig.start();

    Events seen;
    // The walk runs from x = -1 to 21, past the last post's reach at 19.4, so that its end is seen
    // too.
    for (int s = 0; s <= 220; ++s) {
        walker.setPosition({-1.0f + 0.1f * static_cast<float>(s), 0.0f, 0.0f});
        // Stays are left out, since how many steps a contact lasts can hang on rounding at its two
        // ends.
        for (const std::string& e : rig.step())
            if (e.rfind("Stay", 0) != 0) seen.push_back(e);
    }
    Events expected;
    for (int i = 0; i < 20; ++i) {
        expected.push_back("Begin W Post" + std::to_string(i));
        expected.push_back("End W Post" + std::to_string(i));
    }
    EXPECT_EQ(seen, expected);
}

// Two balls whose surfaces are apart by less than the touch slop (0.001) touch, and by
// more do not, whichever way the broadphase finds the pair: in the quiet grid, in the
// still tree queried around a walker among many still colliders, the two trees walked
// together, still leaves walking many movers, and two movers.
TEST(Contacts3D, ShapesWithinTheTouchSlopTouchOnEveryBroadphasePath) {
    struct Path {
        const char* what;
        // T is still (and heard, or not, so that the grid holds it) or a mover; fillers
        // far away set how many movers and still colliders the step has.
        bool heard;
        bool mover;
        int stillFillers;
        int moverFillers;
    };
    const Path paths[] = {
        {"the quiet grid", false, false, 0, 0},
        {"the still tree around a walker among many still colliders", true, false, 20, 0},
        {"the two trees walked together", true, false, 0, 0},
        {"a still leaf walking many movers", true, false, 0, 10},
        {"two movers", true, true, 0, 0},
    };
    for (const Path& p : paths) {
        for (float gap : {0.0008f, 0.0015f}) {
            SCOPED_TRACE(std::string(p.what) + ", gap " + std::to_string(gap));
            Rig3D rig;
            rig.sphere("K", Vec3(0.0f), 0.5f, true, kKinematic);
            rig.hearing = p.heard;
            rig.sphere("T", {1.0f + gap, 0.0f, 0.0f}, 0.5f, true,
                       p.mover ? std::optional(kKinematic) : std::nullopt);
            rig.hearing = false;
            for (int i = 0; i < p.stillFillers; ++i)
                rig.box("S" + std::to_string(i), {50.0f + 2.0f * static_cast<float>(i), 0, 0},
                        Vec3(1.0f));
            for (int i = 0; i < p.moverFillers; ++i)
                rig.box("M" + std::to_string(i), {-50.0f - 2.0f * static_cast<float>(i), 0, 0},
                        Vec3(1.0f), false, kKinematic);
            rig.start();
            EXPECT_EQ(rig.step(), gap < 0.001f ? kBeginKT : Events{});
        }
    }
}

}  // namespace
}  // namespace pa::test
