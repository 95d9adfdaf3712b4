// The world's own closest-point tests against Bullet's general ones (GJK, and EPA for
// shapes that overlap) over random pairs of spheres, capsules and boxes, turned or not:
// the depth or gap they give agrees, so a pair touches where its shapes really meet.
#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "platform/physics/detail/Proximity3D.h"
#include "platform/physics/detail/Shapes3D.h"

namespace pa::physics_detail {
namespace {

// Draws random pairs of shapes, measures each pair with proximity() and with Bullet's GJK
// detector, and compares the two results. Each pair is built once as geometry and placement, then
// bulletShape() and toBt() carry the same values over to Bullet, so both sides measure the same
// thing. All the draws come from one generator with a fixed seed, so adding, dropping or
// reordering a draw changes every pair after it.
float uniform(std::mt19937& random, float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
}

// Bullet's exact shape for `g`: round shapes are their core and a margin of their radius,
// boxes have no margin.
std::unique_ptr<btConvexShape> bulletShape(const ShapeGeometry& g) {
    switch (g.kind) {
        case ShapeGeometry::Kind::Sphere:
            return std::make_unique<btSphereShape>(g.radius);
        case ShapeGeometry::Kind::Capsule:
            // Bullet takes the full distance between the centres of the caps, not the total
            // height: a halfSegment of 0.5 with a radius of 0.3 passes 1.0, for a capsule 1.6
            // tall.
            return std::make_unique<btCapsuleShape>(g.radius, 2.0f * g.halfSegment);
        case ShapeGeometry::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(toBt(g.half));
            // Bullet gives a new box a margin, which the detector would treat as a rounded skin
            // around a smaller core, shifting distances near edges and corners.
            box->setMargin(0.0f);
            return box;
        }
    }
    return nullptr;
}

TEST(Proximity3D, DepthsAndGapsAgreeWithBulletsGeneralTests) {
    std::mt19937 random(29);
    using Kind = ShapeGeometry::Kind;
    auto geometry = [&](Kind kind) {
        ShapeGeometry g;
        g.kind = kind;
        g.radius = uniform(random, 0.1f, 1.0f);
        if (kind == Kind::Capsule) g.halfSegment = uniform(random, 0.1f, 1.5f);
        // Values in braces are evaluated left to right, so the order of the draws is fixed here,
        // as it would not be among plain function arguments.
        if (kind == Kind::Box)
            g.half = {uniform(random, 0.1f, 1.5f), uniform(random, 0.1f, 1.5f),
                      uniform(random, 0.1f, 1.5f)};
        return g;
    };
    // About three in ten shapes stay unturned, which keeps axis-aligned cases in the mix.
    auto turn = [&] {
        return uniform(random, 0, 1) < 0.3f
                   ? identityRotation()
                   : rotationFromEuler({uniform(random, 0, 360), uniform(random, 0, 360),
                                        uniform(random, 0, 360)});
    };
    const Kind kinds[] = {Kind::Sphere, Kind::Capsule, Kind::Box};
    // Both orders of two different kinds are run, sphere with capsule and capsule with sphere, so
    // the result is checked whichever shape comes first.
    for (Kind first : kinds)
        for (Kind second : kinds) {
            if (first == Kind::Box && second == Kind::Box) continue;
            for (int i = 0; i < 3000; ++i) {
                SCOPED_TRACE("kinds " + std::to_string(static_cast<int>(first)) + " and " +
                             std::to_string(static_cast<int>(second)) + ", pair " +
                             std::to_string(i));
                const ShapeGeometry ga = geometry(first);
                const ShapeGeometry gb = geometry(second);
                // The first shape stays at the origin, since only the relative placement matters
                // to the distance. The second lies within 2.5 of it on each axis, near enough for
                // some pairs to overlap and far enough for others to stand apart.
                const PlacedShape a{ga, Vec3(0.0f), turn()};
                const PlacedShape b{gb,
                                    {uniform(random, -2.5f, 2.5f), uniform(random, -2.5f, 2.5f),
                                     uniform(random, -2.5f, 2.5f)},
                                    turn()};
                Proximity ours;
                // A result is expected for shapes that are apart too, with a negative depth.
                ASSERT_TRUE(proximity(a, b, ours));

                // The detector below is given bare pointers, so these owners have to outlive it.
                auto sa = bulletShape(ga);
                auto sb = bulletShape(gb);
                btVoronoiSimplexSolver simplex;
                btGjkEpaPenetrationDepthSolver epa;
                btGjkPairDetector gjk(sa.get(), sb.get(), &simplex, &epa);
                btDiscreteCollisionDetectorInterface::ClosestPointInput input;
                input.m_transformA = btTransform(toBt(a.rotation), toBt(a.centre));
                input.m_transformB = btTransform(toBt(b.rotation), toBt(b.centre));
                btPointCollector theirs;
                gjk.getClosestPoints(input, theirs, nullptr);
                ASSERT_TRUE(theirs.m_hasResult);
                const float gap = theirs.m_distance;
                // The signs are opposite: an overlap of 0.2 is a depth of 0.2 here and a distance
                // of -0.2 in Bullet, so the sum is zero when they agree.
                const float off = std::abs(ours.depth + gap);
                // Bullet's overlaps come from an iterative search, its gaps nearly exact.
                if (gap > 0.0f) {
                    EXPECT_LT(off, 2e-5f) << "apart by " << gap << ", ours " << -ours.depth;
                } else {
                    EXPECT_LT(off, 5e-4f) << "overlapping by " << -gap << ", ours " << ours.depth;
                }
            }
        }
}

}  // namespace
}  // namespace pa::physics_detail
