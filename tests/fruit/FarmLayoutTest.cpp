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

// Every plot, the ones waiting for their turn (hidden) too, and the hire point.
std::vector<Footprint> paymentPoints(const pa::Scene& scene) {
    std::vector<Footprint> points;
    for (const char* name : {"Plot2", "Plot3", "Plot4", "Plot5", "HirePoint"}) {
        const pa::GameObject* o = scene.find(name);
        EXPECT_NE(o, nullptr) << name;
        if (o) points.push_back(footprintOf(*o));
    }
    return points;
}

// The gap between two footprints on the ground plane.
float gapBetween(const Footprint& p, const Footprint& q) {
    const float dx = std::max(0.0f, std::abs(p.centre.x - q.centre.x) - p.half.x - q.half.x);
    const float dz = std::max(0.0f, std::abs(p.centre.y - q.centre.y) - p.half.y - q.half.y);
    return std::hypot(dx, dz);
}

TEST_F(FruitFarmTest, NoTwoPaymentPointsFitUnderTheFarmerAtOnce) {
    startFarm();
    const pa::Collider3D* body = farmer().object().get<pa::Collider3D>();
    ASSERT_NE(body, nullptr);
    const pa::Vec3 s = farmer().object().lossyScale();
    const float width = 2.0f * body->radius * std::max(s.x, s.z);

    const std::vector<Footprint> points = paymentPoints(fx.scene());
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j)
            EXPECT_GT(gapBetween(points[i], points[j]), width)
                << points[i].object->path() << " and " << points[j].object->path();
}

// A first step in any direction pays into nothing: the farmer starts more than its own
// width away from every plot and the hire point.
TEST_F(FruitFarmTest, TheFarmerStartsClearOfEveryPaymentPoint) {
    startFarm();
    const pa::Collider3D* body = farmer().object().get<pa::Collider3D>();
    ASSERT_NE(body, nullptr);
    const pa::Vec3 p = farmer().object().position();
    const Footprint farmerFoot{&farmer().object(), {p.x, p.z}, pa::Vec2(body->radius)};
    for (const Footprint& point : paymentPoints(fx.scene()))
        EXPECT_GT(gapBetween(farmerFoot, point), 2.0f * body->radius) << point.object->path();
}

}  // namespace
}  // namespace fruit::test
