// The narrowphase gives a pair one answer, to the bit, however it is asked: whichever
// side the broadphase names first (that order changes as the trees change), and through
// the shortcuts by which a mover meets a ball of the quiet grid from the grid's slot alone
// (touchBall, touchesBall) where the same pair in a tree goes through touch(). Any other
// answer on the edge of touching would begin or end a pair for nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "platform/physics/detail/Narrowphase3D.h"
#include "platform/physics/detail/Shapes3D.h"

namespace pa::physics_detail {
namespace {

float uniform(std::mt19937& random, float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
}

// An entry as the world builds it for `collider` at `origin`, turned by `rotation`.
std::unique_ptr<Entry3D> placed(std::uint32_t id, const Collider3D& collider, Vec3 origin,
                                Quat rotation) {
    auto e = std::make_unique<Entry3D>();
    e->id = id;
    e->collider = collider;
    e->origin = origin;
    e->rotation = rotation;
    e->shape = makeShape(collider, Vec3(1.0f), e->geometry);
    if (e->shape) {
        e->body = std::make_unique<btCollisionObject>();
        e->body->setUserPointer(e.get());
        e->body->setCollisionShape(e->shape.get());
        e->breaking = e->shape->getContactBreakingThreshold(gContactBreakingThreshold);
    }
    return e;
}

bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(Narrowphase3D, BallShortcutsGiveTheFullTestsAnswerToTheBit) {
    std::mt19937 random(17);
    Narrowphase3D narrow;
    const Collider3D::Shape shapes[] = {Collider3D::Shape::Sphere, Collider3D::Shape::Capsule,
                                        Collider3D::Shape::Box};
    for (int i = 0; i < 20000; ++i) {
        SCOPED_TRACE("pair " + std::to_string(i));
        Collider3D c;
        c.shape = shapes[i % 3];
        c.radius = uniform(random, 0.1f, 1.0f);
        c.height = uniform(random, 0.5f, 4.0f);
        c.size = {uniform(random, 0.1f, 3.0f), uniform(random, 0.1f, 3.0f),
                  uniform(random, 0.1f, 3.0f)};
        const Quat turn = i % 2
                              ? identityRotation()
                              : rotationFromEuler({uniform(random, 0, 360), uniform(random, 0, 360),
                                                   uniform(random, 0, 360)});
        // The mover's id below the ball's for half the pairs, above for the others.
        const std::uint32_t moverId = i % 4 < 2 ? 3 : 9;
        auto mover =
            placed(moverId, c,
                   {uniform(random, -5, 5), uniform(random, -5, 5), uniform(random, -5, 5)}, turn);
        Collider3D ballCollider;
        ballCollider.shape = Collider3D::Shape::Sphere;
        ballCollider.radius = uniform(random, 0.05f, 0.8f);
        Vec3 centre = mover->origin +
                      Vec3(uniform(random, -3, 3), uniform(random, -3, 3), uniform(random, -3, 3));
        auto ball = placed(6, ballCollider, centre, identityRotation());
        // Most balls moved onto the edge of touching: within a few slops of the surface.
        Proximity edge;
        if (i % 5 != 0 && proximity({mover->geometry, mover->origin, mover->rotation},
                                    {ball->geometry, centre, identityRotation()}, edge)) {
            centre += edge.normal * (edge.depth + uniform(random, -0.003f, 0.003f));
            ball->origin = centre;
        }

        Touch full;
        const bool touches = narrow.touch(*mover, *ball, full);
        Touch shortcut;
        const bool viaSlot =
            narrow.touchBall(*mover, *ball, ball->id, centre, ball->geometry.radius, shortcut);
        ASSERT_EQ(viaSlot, touches);
        ASSERT_EQ(narrow.touchesBall(*mover, centre, ball->geometry.radius), touches);
        if (!touches) continue;
        EXPECT_EQ(shortcut.key, full.key);
        EXPECT_EQ(shortcut.a, full.a);
        EXPECT_TRUE(sameBits(shortcut.depth, full.depth)) << shortcut.depth << " " << full.depth;
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(sameBits(shortcut.normal[k], full.normal[k]));
    }
}

TEST(Narrowphase3D, APairGetsOneAnswerWhicheverSideIsNamedFirst) {
    std::mt19937 random(23);
    Narrowphase3D narrow;
    const Collider3D::Shape shapes[] = {Collider3D::Shape::Sphere, Collider3D::Shape::Capsule,
                                        Collider3D::Shape::Box};
    auto shape = [&](Collider3D::Shape kind) {
        Collider3D c;
        c.shape = kind;
        c.radius = uniform(random, 0.1f, 1.0f);
        c.height = uniform(random, 0.5f, 4.0f);
        c.size = {uniform(random, 0.1f, 3.0f), uniform(random, 0.1f, 3.0f),
                  uniform(random, 0.1f, 3.0f)};
        return c;
    };
    auto turn = [&] {
        return uniform(random, 0, 1) < 0.5f
                   ? identityRotation()
                   : rotationFromEuler({uniform(random, 0, 360), uniform(random, 0, 360),
                                        uniform(random, 0, 360)});
    };
    for (Collider3D::Shape first : shapes)
        for (Collider3D::Shape second : shapes)
            for (int i = 0; i < 2000; ++i) {
                SCOPED_TRACE("kinds " + std::to_string(static_cast<int>(first)) + " and " +
                             std::to_string(static_cast<int>(second)) + ", pair " +
                             std::to_string(i));
                auto a = placed(4, shape(first), Vec3(0.0f), turn());
                auto b =
                    placed(8, shape(second),
                           {uniform(random, -3, 3), uniform(random, -3, 3), uniform(random, -3, 3)},
                           turn());
                // Most pairs moved onto the edge of touching, b along the way they meet.
                Touch t;
                if (i % 5 != 0 && narrow.touch(*a, *b, t)) {
                    const Vec3 away = t.b == b.get() ? -t.normal : t.normal;
                    b->origin += away * (t.depth + uniform(random, -0.003f, 0.003f));
                }
                Touch ab;
                Touch ba;
                const bool touchesAB = narrow.touch(*a, *b, ab);
                ASSERT_EQ(narrow.touch(*b, *a, ba), touchesAB);
                if (!touchesAB) continue;
                EXPECT_EQ(ab.key, ba.key);
                EXPECT_EQ(ab.a, ba.a);
                EXPECT_TRUE(sameBits(ab.depth, ba.depth)) << ab.depth << " " << ba.depth;
                // Equal, but for the sign of a zero (a normal turned back).
                EXPECT_EQ(ab.normal, ba.normal);
            }
}

}  // namespace
}  // namespace pa::physics_detail
