// The shipped farm's layout: the farmer can never stand on two payment points at once. A
// contact end with one ends the payment chain of whichever point is being paid, so two
// points within one farmer's width of each other would stall a purchase mid-way.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsComponents.h"
#include "tests/fruit/FarmFixture.h"

namespace fruit::test {
namespace {

// A payment point's trigger box on the ground plane.
struct Footprint {
    const pa::GameObject* object;
    pa::Vec2 centre;
    pa::Vec2 half;
};

Footprint footprintOf(const pa::GameObject& o) {
    const pa::Collider3D* c = o.get<pa::Collider3D>();
    EXPECT_TRUE(c && c->shape == pa::Collider3D::Shape::Box) << o.path();
    const pa::Vec3 s = o.lossyScale();
    const pa::Vec3 centre = o.position() + c->center * s;
    return {&o, {centre.x, centre.z}, {c->size.x * s.x / 2, c->size.z * s.z / 2}};
}

TEST_F(FruitFarmTest, NoTwoPaymentPointsFitUnderTheFarmerAtOnce) {
    startFarm();
    const pa::Collider3D* body = farmer().object().get<pa::Collider3D>();
    ASSERT_NE(body, nullptr);
    const pa::Vec3 s = farmer().object().lossyScale();
    const float width = 2.0f * body->radius * std::max(s.x, s.z);

    std::vector<Footprint> points;
    for (const char* tag : {"ground", "employ"})
        for (pa::GameObject* o : fx.scene().findAllWithTag(tag))
            points.push_back(footprintOf(*o));
    ASSERT_EQ(points.size(), 5u);
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            const Footprint& p = points[i];
            const Footprint& q = points[j];
            const float dx =
                std::max(0.0f, std::abs(p.centre.x - q.centre.x) - p.half.x - q.half.x);
            const float dz =
                std::max(0.0f, std::abs(p.centre.y - q.centre.y) - p.half.y - q.half.y);
            EXPECT_GT(std::hypot(dx, dz), width) << p.object->path() << " and " << q.object->path();
        }
}

}  // namespace
}  // namespace fruit::test
