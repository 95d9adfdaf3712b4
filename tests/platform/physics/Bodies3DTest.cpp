// Dynamic bodies falling, resting and waking; colliders scaled with their objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/platform/physics/PhysicsRig.h"

namespace pa::test {
namespace {

using Events = std::vector<std::string>;

// A 20 x 1 x 20 ground box whose top is at y = 0, and an apple of radius 0.25 whose
// centre starts 3 units up.
struct Orchard : Rig3D {
    GameObject& ground = box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& apple = sphere("Apple", {0, 3, 0}, 0.25f, false, kDynamic);

    // Steps `n` times and returns every event seen.
    Events run(int n) {
        Events all;
        for (int i = 0; i < n; ++i) {
            Events e = step();
            all.insert(all.end(), e.begin(), e.end());
        }
        return all;
    }
};

long count(const Events& events, const std::string& what) {
    return std::count(events.begin(), events.end(), what);
}

// A `side` x `side` square of dynamic apples of radius 0.25, `gap` apart from `corner` along x
// and z, named "Apple" (or "Apple0", "Apple1", ... when `numbered`), row by row.
std::vector<GameObject*> ballSquare(Rig3D& rig, int side, float gap, Vec3 corner, bool trigger,
                                    bool numbered) {
    std::vector<GameObject*> balls;
    for (int i = 0; i < side * side; ++i) {
        const Vec3 at{corner.x + (i % side) * gap, corner.y, corner.z + (i / side) * gap};
        balls.push_back(&rig.sphere(numbered ? "Apple" + std::to_string(i) : std::string("Apple"),
                                    at, 0.25f, trigger, kDynamic));
    }
    return balls;
}

TEST(Bodies3D, DroppedBodyFallsComesToRestOnTheGroundAndStays) {
    Orchard w;
    w.start();
    w.run(10);
    EXPECT_LT(w.apple.position().y, 2.9f) << "falls under gravity";
    Events landing = w.run(140);
    EXPECT_NEAR(w.apple.position().y, 0.25f, 0.01f);
    EXPECT_EQ(count(landing, "Begin Ground Apple"), 1);
    EXPECT_TRUE(w.physics->isResting(w.apple));
    EXPECT_EQ(w.physics->moverCount(), 0u);

    // At rest it costs nothing and reports nothing, and it stays put.
    const Vec3 rest = w.apple.position();
    EXPECT_EQ(w.run(100), Events{});
    EXPECT_EQ(w.apple.position(), rest);
}

TEST(Bodies3D, RestingBodyWakesWhenMovedOrWhenItsGroundGoes) {
    Orchard w;
    w.start();
    w.run(150);
    ASSERT_TRUE(w.physics->isResting(w.apple));

    // Lifted by a script: the pair kept while at rest ends, and the apple falls back.
    w.apple.setPosition({2, 2, 0});
    EXPECT_EQ(w.step(), Events{"End Ground Apple"});
    EXPECT_FALSE(w.physics->isResting(w.apple));
    Events back = w.run(150);
    EXPECT_EQ(count(back, "Begin Ground Apple"), 1);
    EXPECT_NEAR(w.apple.position().y, 0.25f, 0.01f);
    EXPECT_NEAR(w.apple.position().x, 2.0f, 1e-4f);
    ASSERT_TRUE(w.physics->isResting(w.apple));

    // The ground hidden: no report, and the apple falls through where it was.
    w.ground.hide();
    EXPECT_EQ(w.run(20), Events{});
    EXPECT_LT(w.apple.position().y, 0.0f);
    EXPECT_FALSE(w.physics->isResting(w.apple));
}

// A still trigger that touches the apple at rest is taken away: moved off or shrunk, their
// pair ends (hidden, it goes unreported), and put back it begins again. The seed lies 0.003
// under the apple's rest: the apple meets it only as each step lets it fall before the
// ground pushes it back, so at rest the two are farther apart than the touch slop, and the
// pair must end all the same; the patch holds the apple 0.4 deep at its side.
TEST(Bodies3D, StillTriggerTakenFromARestingBodyEndsTheirPair) {
    enum class Away { Moved, Shrunk, Hidden };
    const struct {
        const char* what;
        bool seed;
        Away away;
    } cases[] = {
        {"seed moved off", true, Away::Moved}, {"seed shrunk", true, Away::Shrunk},
        {"seed hidden", true, Away::Hidden},   {"patch moved off", false, Away::Moved},
        {"patch shrunk", false, Away::Shrunk}, {"patch hidden", false, Away::Hidden},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Orchard w;
        w.apple.setLocalPosition({0, 0.5f, 0});
        GameObject& under = c.seed ? w.sphere("Under", {0, -0.103f, 0}, 0.1f, true)
                                   : w.box("Under", {0.6f, 0.25f, 0}, {1.5f, 1, 1}, true);
        w.start();
        Events settling = w.run(150);
        ASSERT_TRUE(w.physics->isResting(w.apple));
        ASSERT_EQ(count(settling, "Begin Apple Under"), 1);
        const Vec3 place = under.position();

        if (c.away == Away::Moved) under.setPosition(place + Vec3(0, 5, 0));
        if (c.away == Away::Shrunk) under.setLocalScale(Vec3(0.05f));
        if (c.away == Away::Hidden) under.hide();
        EXPECT_EQ(count(w.step(), "End Apple Under"), c.away == Away::Hidden ? 0 : 1);
        Events after = w.run(150);
        EXPECT_EQ(count(after, "End Apple Under"), 0);
        ASSERT_TRUE(w.physics->isResting(w.apple));

        under.setPosition(place);
        under.setLocalScale(Vec3(1.0f));
        under.show();
        EXPECT_EQ(count(w.run(5), "Begin Apple Under"), 1);
    }
}

TEST(Bodies3D, BodyThatHearsMeetsUnheardTriggersBeforeAndAfterItRests) {
    Orchard w;
    w.hearing = false;
    w.box("Zone", {0, 1.5f, 0}, {2, 1, 2}, true);
    w.box("Other", {5, 1.5f, 0}, {2, 1, 2}, true);
    w.start();
    Events falling = w.run(150);
    EXPECT_EQ(count(falling, "Begin Apple Zone"), 1);
    ASSERT_TRUE(w.physics->isResting(w.apple));

    // Woken by a move, it is again a mover that hears them.
    w.apple.setPosition({5, 1.5f, 0});
    EXPECT_EQ(count(w.run(2), "Begin Apple Other"), 1);
}

// The step in which the apple comes to rest is the last it leans on the lift; the lift
// drops in the very next, and the apple must follow whether anything hears it or not.
TEST(Bodies3D, BodyFollowsALiftThatDropsRightAfterItCameToRest) {
    for (bool hearing : {true, false}) {
        SCOPED_TRACE(hearing ? "heard" : "unheard");
        Rig3D rig;
        rig.hearing = hearing;
        GameObject& lift = rig.box("Lift", {0, -0.5f, 0}, {4, 1, 4}, false, kKinematic);
        GameObject& apple = rig.sphere("Apple", {0, 0.25f, 0}, 0.25f, false, kDynamic);
        rig.start();
        for (int i = 0; i < 300 && !rig.physics->isResting(apple); ++i)
            rig.step();
        ASSERT_TRUE(rig.physics->isResting(apple));
        for (int i = 0; i < 10; ++i) {
            lift.translate({0, -0.1f, 0});
            rig.step();
        }
        EXPECT_FALSE(rig.physics->isResting(apple));
        EXPECT_LT(apple.position().y, 0.2f) << "it rested at 0.25";
    }
}

TEST(Bodies3D, FallingBodyLandsOnOneAtRestAndBothSettle) {
    Orchard w;
    GameObject& second = w.sphere("Second", {0, 5, 0}, 0.25f, false, kDynamic);
    w.start();
    // The second apple lands on the first once that one lies still.
    w.run(300);
    EXPECT_NEAR(w.apple.position().y, 0.25f, 0.02f);
    EXPECT_NEAR(second.position().y, 0.75f, 0.02f);
    EXPECT_TRUE(w.physics->isResting(w.apple));
    EXPECT_TRUE(w.physics->isResting(second));
}

TEST(Bodies3D, TriggerWalkerPassesThroughARestingBody) {
    Orchard w;
    GameObject& walker = w.box("Walker", {-3, 0.5f, 0}, {1, 1, 1}, true, kKinematic);
    w.start();
    w.run(150);
    ASSERT_TRUE(w.physics->isResting(w.apple));
    Events seen;
    for (int i = 0; i < 60; ++i) {
        walker.translate({0.1f, 0, 0});
        Events e = w.step();
        seen.insert(seen.end(), e.begin(), e.end());
    }
    EXPECT_EQ(count(seen, "Begin Apple Walker"), 1);
    EXPECT_EQ(count(seen, "Stay Apple Walker"), 15);
    EXPECT_EQ(count(seen, "End Apple Walker"), 1);
    EXPECT_NEAR(w.apple.position().x, 0.0f, 1e-4f);
    EXPECT_TRUE(w.physics->isResting(w.apple));
}

TEST(Bodies3D, TriggerBodiesLandOnSolidGroundButHoldNothingUp) {
    Orchard w;
    w.apple.get<Collider3D>()->trigger = true;
    GameObject& second = w.sphere("Second", {0, 5, 0}, 0.25f, true, kDynamic);
    w.start();
    Events seen = w.run(300);
    EXPECT_NEAR(w.apple.position().y, 0.25f, 0.01f);
    EXPECT_NEAR(second.position().y, 0.25f, 0.01f);
    EXPECT_EQ(count(seen, "Begin Apple Second"), 1);
}

TEST(Bodies3D, SolidKinematicPushesDynamicBodyAside) {
    Orchard w;
    GameObject& pusher = w.box("Pusher", {-3, 0.5f, 0}, {1, 1, 1}, false, kKinematic);
    w.start();
    w.run(150);
    ASSERT_TRUE(w.physics->isResting(w.apple));
    for (int i = 0; i < 60; ++i) {
        pusher.translate({0.05f, 0, 0});
        w.step();
    }
    // The pusher's front face ends at x = -3 + 3 + 0.5; the apple sits just ahead of it.
    EXPECT_NEAR(w.apple.position().x, 0.5f + 0.25f, 0.06f);
    EXPECT_NEAR(w.apple.position().y, 0.25f, 0.02f);
}

TEST(Bodies3D, SolidWalkerWakesTheRestingTriggersItPressesAndTheyGiveWay) {
    Rig3D w;
    w.hearing = false;
    w.box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    // Trigger apples at rest that nobody hears, in a row along the walker's way and one
    // beside it.
    std::vector<GameObject*> row;
    for (int i = 0; i < 5; ++i)
        row.push_back(&w.sphere("Row" + std::to_string(i), {static_cast<float>(i), 0.25f, 0}, 0.25f,
                                true, kDynamic));
    GameObject& aside = w.sphere("Aside", {1.0f, 0.25f, 2.0f}, 0.25f, true, kDynamic);
    GameObject& walker = w.box("Walker", {-3, 0.5f, 0}, {1, 1, 1}, false, kKinematic);
    w.start();
    for (int i = 0; i < 150; ++i)
        w.step();
    ASSERT_TRUE(w.physics->isResting(*row[0]));
    const Vec3 asideAt = aside.position();
    const Vec3 lastAt = row[4]->position();
    for (int i = 0; i < 100; ++i) {
        walker.translate({0.05f, 0, 0});
        w.step();
    }
    // The walker's front face ends at x = 2.5: the three apples it passed over ride ahead
    // of it; the two beyond and the one beside were never touched.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(row[i]->position().x, 2.5f + 0.25f, 0.06f) << i;
    EXPECT_EQ(row[4]->position(), lastAt);
    EXPECT_EQ(aside.position(), asideAt);
}

// A field that comes to rest in one step takes over the tree it fell in: its ground, the
// walker still moving and the trigger lying with it must all come through.
TEST(Bodies3D, FieldRestingInOneStepKeepsItsGroundAndMeetsTheWalkerStillMoving) {
    Rig3D w;
    w.hearing = false;
    w.box("Ground", {0, -0.5f, 0}, {30, 1, 30});
    constexpr int kSide = 10;
    const std::vector<GameObject*> field = ballSquare(w, kSide, 1.0f, {0, 0.75f, 0}, false, true);
    GameObject& lying = w.sphere("Lying", {-2.0f, 0.75f, 5.0f}, 0.25f, true, kDynamic);
    w.hearing = true;
    GameObject& walker = w.box("Walker", {-3, 0.5f, 0}, {1, 1, 1}, false, kKinematic);
    w.start();
    for (int i = 0; i < 200 && w.physics->moverCount() > 1; ++i)
        w.step();
    ASSERT_EQ(w.physics->moverCount(), 1u) << "the field at rest, the walker moving";
    for (GameObject* a : field)
        ASSERT_NEAR(a->position().y, 0.25f, 0.01f);
    EXPECT_TRUE(w.physics->isResting(lying));

    // The walker meets the first row and pushes it along, as it would any resting body.
    Events met;
    for (int i = 0; i < 60; ++i) {
        walker.translate({0.05f, 0, 0});
        for (const std::string& e : w.step())
            met.push_back(e);
    }
    EXPECT_EQ(count(met, "Begin Apple0 Walker"), 1);
    EXPECT_NEAR(field[0]->position().x, 0.5f + 0.25f, 0.06f);
    EXPECT_EQ(field[kSide]->position().x, 0.0f) << "the next row is not touched";

    // An apple lifted off the field falls back onto the ground it rested on.
    GameObject& lifted = *field[kSide * kSide - 1];
    lifted.setPosition({9, 2, 9});
    w.step();
    EXPECT_FALSE(w.physics->isResting(lifted));
    for (int i = 0; i < 200 && !w.physics->isResting(lifted); ++i)
        w.step();
    EXPECT_TRUE(w.physics->isResting(lifted));
    EXPECT_NEAR(lifted.position().y, 0.25f, 0.01f);
}

struct ScaleCase {
    const char* name;
    Collider3D collider;
    Vec3 scale;
    Vec3 probe;
    bool touches;
};

Collider3D shape(Collider3D::Shape s, Vec3 size, float radius, float height,
                 Vec3 center = Vec3(0.0f)) {
    Collider3D c;
    c.shape = s;
    c.size = size;
    c.radius = radius;
    c.height = height;
    c.center = center;
    return c;
}

using S = Collider3D::Shape;

TEST(Bodies3D, CollidersScaleWithTheirObjects) {
    const ScaleCase cases[] = {
        // A unit box stretched to 4 along x reaches x = 2.
        {"box inside stretch", shape(S::Box, Vec3(1), 0, 0), {4, 1, 1}, {1.95f, 0, 0}, true},
        {"box past stretch", shape(S::Box, Vec3(1), 0, 0), {4, 1, 1}, {2.1f, 0, 0}, false},
        {"box unstretched axis", shape(S::Box, Vec3(1), 0, 0), {4, 1, 1}, {0, 0.6f, 0}, false},
        // A sphere scales its radius by the largest axis.
        {"sphere inside", shape(S::Sphere, Vec3(1), 0.5f, 0), {1, 3, 1}, {0, 0, 1.45f}, true},
        {"sphere outside", shape(S::Sphere, Vec3(1), 0.5f, 0), {1, 3, 1}, {0, 0, 1.6f}, false},
        // A capsule's height scales with y: 2 * 2 = 4 tall, so its top is at y = 2.
        {"capsule top", shape(S::Capsule, Vec3(1), 0.5f, 2), {1, 2, 1}, {0, 1.95f, 0}, true},
        {"capsule above", shape(S::Capsule, Vec3(1), 0.5f, 2), {1, 2, 1}, {0, 2.1f, 0}, false},
        // The centre offset scales too: (0, 1, 0) * 3 puts the box at y = 3.
        {"offset", shape(S::Box, Vec3(1), 0, 0, {0, 1, 0}), Vec3(3), {0, 4.4f, 0}, true},
        {"offset misses", shape(S::Box, Vec3(1), 0, 0, {0, 1, 0}), Vec3(3), {0, -0.1f, 0}, false},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool throughParent : {false, true}) {
            SCOPED_TRACE(throughParent ? "scaled parent" : "scaled object");
            Rig3D rig;
            GameObject& parent = rig.scene.createObject("P");
            GameObject& o = rig.place("O", Vec3(0.0f), c.collider, std::nullopt,
                                      throughParent ? &parent : nullptr);
            (throughParent ? parent : o).setLocalScale(c.scale);
            rig.sphere("Probe", c.probe, 0.01f, true, kKinematic);
            rig.start();
            EXPECT_EQ(!rig.step().empty(), c.touches);
        }
    }
}

TEST(Bodies3D, ScalingAColliderAtRunTimeResizesIt) {
    Rig3D rig;
    GameObject& giant = rig.sphere("Giant", Vec3(0.0f), 0.5f, false, kKinematic);
    rig.box("Gate", {2, 0, 0}, Vec3(1.0f), true);
    rig.start();
    EXPECT_EQ(rig.step(), Events{});
    giant.setLocalScale(Vec3(4.0f));
    EXPECT_EQ(rig.step(), (Events{"Begin Giant Gate", "Stay Giant Gate"}));
}

}  // namespace
}  // namespace pa::test

namespace pa::test {
namespace {

// Trigger apples push nothing, so they come to rest lying into each other.
TEST(Bodies3D, HeapNobodyHearsKeepsNoPairsAndCostsNothingOnceAtRest) {
    Rig3D rig;
    rig.hearing = false;
    rig.box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    const std::vector<GameObject*> heap = ballSquare(rig, 50, 0.3f, {-7.5f, 0.75f, 0}, true, false);
    GameObject& late = rig.sphere("Late", {-3.0f, 3.0f, 4.5f}, 0.25f, true, kDynamic);
    late.hide();
    rig.hearing = true;
    GameObject& picker = rig.box("Picker", {-12, 0.6f, 1}, {1, 1, 1}, true, kKinematic);
    rig.start();

    // Settling: nothing is recorded, and no step tests more pairs than its movers make
    // (an apple and the ground, the picker and what it passes).
    std::size_t most = 0;
    for (int i = 0; i < 200 && rig.physics->moverCount() > 1; ++i) {
        const std::size_t movers = rig.physics->moverCount();
        rig.step();
        const Physics3DCounts c = rig.physics->counts();
        EXPECT_EQ(c.trackedPairs, 0u);
        most = std::max(most, c.pairTests);
        EXPECT_LE(c.pairTests, movers + 4);
    }
    ASSERT_EQ(rig.physics->moverCount(), 1u) << "all apples at rest";
    EXPECT_GT(most, 0u);
    for (GameObject* a : heap)
        ASSERT_NEAR(a->position().y, 0.25f, 0.01f);

    // At rest the heap costs nothing: the picker standing away meets no box at all.
    rig.step();
    EXPECT_EQ(rig.physics->counts().broadphasePairs, 0u);
    EXPECT_EQ(rig.physics->counts().pairTests, 0u);

    // An apple dropped onto the heap meets the ground alone, falling and landing in it:
    // the heap is nothing to it.
    late.show();
    for (int i = 0; i < 200 && rig.physics->moverCount() > 1; ++i) {
        rig.step();
        EXPECT_LE(rig.physics->counts().broadphasePairs, 1u);
    }
    EXPECT_TRUE(rig.physics->isResting(late));
    EXPECT_NEAR(late.position().y, 0.25f, 0.01f);

    // A picker that hears walks through: only its own pairs are kept, and they go as it
    // leaves them behind.
    std::size_t mostTracked = 0;
    for (int i = 0; i < 200; ++i) {
        picker.translate({0.1f, 0, 0});
        rig.step();
        mostTracked = std::max(mostTracked, rig.physics->counts().trackedPairs);
    }
    EXPECT_GT(mostTracked, 1u);
    EXPECT_LE(mostTracked, 40u);
    EXPECT_EQ(rig.physics->counts().trackedPairs, 0u) << "past the heap";
    EXPECT_EQ(rig.physics->moverCount(), 1u) << "a trigger picker wakes nothing";
}

// Boxes whose extents pass the float range (each value finite, the sum not) build the
// world's trees and step beside ordinary bodies; the sanitizer build checks the float casts.
TEST(Bodies3D, CollidersPastTheFloatRangeLeaveTheOthersAlone) {
    Rig3D rig;
    rig.box("Wide", {3e38f, 0, 0}, {3e38f, 3e38f, 3e38f});
    rig.box("Wider", {-3e38f, 0, 0}, {3e38f, 3e38f, 3e38f}, false, kDynamic);
    rig.box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& apple = rig.sphere("Apple", {0, 3, 0}, 0.25f, false, kDynamic);
    rig.start();
    for (int i = 0; i < 150; ++i)
        rig.step();
    EXPECT_NEAR(apple.position().y, 0.25f, 0.01f);
}

// Bodies let go at one point (a "repeat" with no offset) would meet in pairs by the square
// of their number. Each plain body meets a capped few a step, but a script that hears meets
// every one, the ground holds them all, and the heap pushes itself apart.
TEST(Bodies3D, BodiesAtOnePointAreCappedYetHeardAndHeldInFull) {
    constexpr int kBalls = 300;
    Rig3D rig;
    rig.hearing = false;
    // Wide, as the heap spreads along a line (balls that meet centre on centre part along
    // x), and thick: the heap's weight presses its lowest balls deep into the ground for a
    // few steps, capped or not, and past the middle of a thin one they would drop out below.
    rig.box("Ground", {0, -5, 0}, {400, 10, 400});
    std::vector<GameObject*> heap;
    for (int i = 0; i < kBalls; ++i)
        heap.push_back(&rig.sphere("Ball", {0, 0.5f, 0}, 0.5f, false, kDynamic));
    rig.hearing = true;
    rig.ear = "BeginOnlyEar";
    rig.box("Hand", {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, true, kKinematic);
    rig.start();

    EXPECT_EQ(count(rig.step(), "Begin Ball Hand"), kBalls);
    for (int i = 1; i < 100; ++i) {
        rig.step();
        // The ball pairs, the hand's and the ground's.
        ASSERT_LE(rig.physics->counts().pairTests, kBalls * (kMaxBodyTouches + 2)) << i;
    }
    float spread = 0.0f;
    for (const GameObject* ball : heap) {
        ASSERT_GT(ball->position().y, 0.0f) << "fell through the ground";
        spread = std::max(spread, std::abs(ball->position().x) + std::abs(ball->position().z));
    }
    EXPECT_GT(spread, 5.0f);
}

}  // namespace
}  // namespace pa::test
