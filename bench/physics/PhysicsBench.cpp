// The cost of a 3D physics step with a field of apples at rest: the engine's world, and a
// plain Bullet dynamics world holding the same bodies for comparison. Targets: a step of
// 10,000 resting bodies with 10 kinematic walkers crossing triggers within 0.3 ms; hiding
// 1,000 of the bodies in one frame within 1 ms.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Constants.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics3D.h"

namespace {

using namespace pa;

constexpr float kAppleRadius = 0.25f;
constexpr float kSpacing = 2.0f;
constexpr int kTriggers = 100;
// Walkers go 5 units/s, the farmer's pace.
constexpr float kWalkerStep = 5.0f * kPhysicsStep;

int side(int count) {
    return static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
}

// Apples lying on a ground box in a grid, trigger zones between them and kinematic
// walkers going to and fro along the apple rows.
struct Field {
    Clock clock;
    Scene scene{"bench", nullptr, &clock};
    std::unique_ptr<Physics3D> physics;
    std::vector<GameObject*> apples;
    std::vector<GameObject*> walkers;
    std::vector<float> walkerDir;
    float half;

    Field(int appleCount, int walkerCount) {
        const int n = side(appleCount);
        half = n * kSpacing * 0.5f;
        GameObject& ground = scene.createObject("ground");
        ground.setLocalPosition({0, -0.5f, 0});
        ground.add<Collider3D>().size = {2 * half + 10, 1, 2 * half + 10};
        for (int i = 0; i < appleCount; ++i) {
            GameObject& a = scene.createObject("apple");
            a.setLocalPosition(
                {(i % n) * kSpacing - half, kAppleRadius, (i / n) * kSpacing - half});
            Collider3D& c = a.add<Collider3D>();
            c.shape = Collider3D::Shape::Sphere;
            c.radius = kAppleRadius;
            a.add<Body3D>().type = Body3D::Type::Dynamic;
            apples.push_back(&a);
        }
        for (int i = 0; i < kTriggers; ++i) {
            GameObject& t = scene.createObject("zone");
            t.setLocalPosition(
                {(i % 10) * 2 * half / 10 - half + 1, 1, (i / 10) * 2 * half / 10 - half});
            Collider3D& c = t.add<Collider3D>();
            c.size = {3, 2, 3};
            c.trigger = true;
        }
        for (int i = 0; i < walkerCount; ++i) {
            GameObject& w = scene.createObject("walker");
            const float row = static_cast<float>((i * n) / walkerCount) * kSpacing - half;
            w.setLocalPosition({-half + i * kSpacing, 0.5f, row});
            Collider3D& c = w.add<Collider3D>();
            c.shape = Collider3D::Shape::Capsule;
            c.radius = 0.4f;
            c.height = 1.8f;
            c.trigger = true;
            w.add<Body3D>().type = Body3D::Type::Kinematic;
            walkers.push_back(&w);
            walkerDir.push_back(1.0f);
        }
        scene.finishLoading();
        physics = std::make_unique<Physics3D>(scene);
        settle();
    }

    // Steps until every apple is at rest.
    void settle() {
        for (int i = 0; i < 100 && physics->moverCount() > walkers.size(); ++i)
            step();
    }

    void step() {
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            GameObject& w = *walkers[i];
            float x = w.position().x + walkerDir[i] * kWalkerStep;
            if (std::abs(x) > half) walkerDir[i] = -walkerDir[i];
            w.setPosition({x, 0.5f, w.position().z});
        }
        physics->step(kPhysicsStep);
    }
};

void BM_EngineStepRestingField(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)), 10);
    if (field.physics->moverCount() != field.walkers.size())
        state.SkipWithError("apples not at rest");
    std::size_t events = 0;
    for (auto _ : state) {
        field.step();
        events += field.physics->contacts().size();
    }
    state.counters["events/step"] =
        benchmark::Counter(static_cast<double>(events) / static_cast<double>(state.iterations()));
    state.counters["movers"] = static_cast<double>(field.physics->moverCount());
}
BENCHMARK(BM_EngineStepRestingField)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_EngineHide1000RestingBodies(benchmark::State& state) {
    using Time = std::chrono::steady_clock;
    Field field(10000, 10);
    std::vector<GameObject*> picked;
    for (std::size_t i = 0; i < field.apples.size(); i += 10)
        picked.push_back(field.apples[i]);
    double hiding = 0.0;
    for (auto _ : state) {
        // One frame: a thousand apples picked, then the frame's physics step. Timed by
        // hand, so that putting them back between frames stays out of the figure.
        const auto start = Time::now();
        for (GameObject* a : picked)
            a->hide();
        const auto hidden = Time::now();
        field.step();
        const auto end = Time::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        hiding += std::chrono::duration<double, std::milli>(hidden - start).count();
        for (GameObject* a : picked)
            a->show();
        field.settle();
    }
    // Of the frame, the hide calls alone (the scene's own work included).
    state.counters["hide_ms"] = hiding / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EngineHide1000RestingBodies)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(50);

// The same apples as rigid bodies in Bullet's own dynamics world, asleep, with ten
// kinematic walkers that report contacts but push nothing.
struct PlainBullet {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btSphereShape appleShape{kAppleRadius};
    btCapsuleShape walkerShape{0.4f, 1.0f};
    std::unique_ptr<btBoxShape> groundShape;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> walkers;
    float half;

    explicit PlainBullet(int appleCount) {
        const int n = side(appleCount);
        half = n * kSpacing * 0.5f;
        world.setGravity({0, -9.81f, 0});
        groundShape = std::make_unique<btBoxShape>(btVector3(half + 5, 0.5f, half + 5));
        add(groundShape.get(), 0, {0, -0.5f, 0});
        btVector3 inertia;
        appleShape.calculateLocalInertia(1, inertia);
        for (int i = 0; i < appleCount; ++i)
            add(&appleShape, 1,
                {(i % n) * kSpacing - half, kAppleRadius, (i / n) * kSpacing - half}, inertia);
        for (int i = 0; i < 10; ++i) {
            btRigidBody* w =
                add(&walkerShape, 0, {-half + i * kSpacing, 0.5f, (i * n / 10) * kSpacing - half});
            w->setCollisionFlags(w->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT |
                                 btCollisionObject::CF_NO_CONTACT_RESPONSE);
            w->setActivationState(DISABLE_DEACTIVATION);
            walkers.push_back(w);
        }
        for (int i = 0; i < 5; ++i)
            world.stepSimulation(kPhysicsStep, 0);
        for (auto& b : bodies)
            if (!b->isStaticOrKinematicObject()) b->setActivationState(ISLAND_SLEEPING);
    }

    btRigidBody* add(btCollisionShape* shape, float mass, btVector3 at,
                     btVector3 inertia = {0, 0, 0}) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
        return bodies.back().get();
    }

    void step() {
        for (btRigidBody* w : walkers) {
            btTransform t = w->getWorldTransform();
            float x = t.getOrigin().x() + kWalkerStep;
            t.getOrigin().setX(x > half ? -half : x);
            w->setWorldTransform(t);
        }
        world.stepSimulation(kPhysicsStep, 0);
    }

    ~PlainBullet() {
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
    }
};

void BM_PlainBulletStepRestingField(benchmark::State& state) {
    PlainBullet bullet(static_cast<int>(state.range(0)));
    for (auto _ : state)
        bullet.step();
    int awake = 0;
    for (auto& b : bullet.bodies)
        awake += b->isActive() && !b->isStaticOrKinematicObject();
    state.counters["awake"] = awake;
}
BENCHMARK(BM_PlainBulletStepRestingField)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
