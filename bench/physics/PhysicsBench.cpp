// The cost of a 3D physics step. Every benchmark times each step on its own and reports
// the median step (median_ms) beside the worst (worst_ms); the time column is the mean.
// Goals (the plain Bullet collision world of the same field is there for scale):
//   10,000 bodies settling at once: no step over 2 ms;
//   1,600 kinematic units that hear contacts, crossing each other: at most 1 ms a step;
//   hiding 1,000 resting bodies in one frame, with its step: within 1 ms;
//   a walker that hears contacts crossing a heap of 20,000 resting trigger balls (the
//   apples under one of the fruit farm's trees at the end of a day): no step over 2 ms.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/support/FrameTimes.h"
#include "platform/core/Clock.h"
#include "platform/core/Constants.h"
#include "platform/core/Scene.h"
#include "platform/core/ScriptRegistry.h"
#include "platform/physics/Physics3D.h"

namespace {

using namespace pa;
using Time = std::chrono::steady_clock;
using pa::bench::FrameTimes;

constexpr float kAppleRadius = 0.25f;
constexpr float kSpacing = 2.0f;
constexpr int kTriggers = 100;
// Walkers go 5 units/s, the farmer's pace.
constexpr float kWalkerStep = 5.0f * kPhysicsStep;

int side(int count) {
    return static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
}

// A script that hears contacts begin, as pickers do.
class Ear : public Script {
public:
    static void bind(ScriptBinder<Ear>&) {}
    void onContactBegin(GameObject&) override {}
};

// One that hears them stay too, as fighting units do.
class StayEar : public Script {
public:
    static void bind(ScriptBinder<StayEar>&) {}
    void onContactStay(GameObject&) override {}
};

// A picker: a kinematic trigger capsule of radius 0.4 and `height` at `at`, whose script
// hears contacts begin. `registry` holds "Ear".
GameObject& addWalker(Scene& scene, const ScriptRegistry& registry, Vec3 at, float height) {
    GameObject& w = scene.createObject("walker");
    w.setLocalPosition(at);
    Collider3D& c = w.add<Collider3D>();
    c.shape = Collider3D::Shape::Capsule;
    c.radius = 0.4f;
    c.height = height;
    c.trigger = true;
    w.add<Body3D>().type = Body3D::Type::Kinematic;
    scene.addScript(w, *registry.find("Ear"));
    return w;
}

// Apples on a ground box in a grid, trigger zones between them and kinematic walkers
// going to and fro along the apple rows. `drop` lifts the apples off the ground, so that
// they all fall and settle at once.
struct Field {
    Clock clock;
    ScriptRegistry registry;
    Scene scene{"bench", nullptr, &clock};
    std::unique_ptr<Physics3D> physics;
    std::vector<GameObject*> apples;
    std::vector<GameObject*> walkers;
    std::vector<float> walkerDir;
    float half;

    Field(int appleCount, int walkerCount, float drop = 0.0f) {
        registry.add<Ear>("Ear");
        const int n = side(appleCount);
        half = n * kSpacing * 0.5f;
        GameObject& ground = scene.createObject("ground");
        ground.setLocalPosition({0, -0.5f, 0});
        ground.add<Collider3D>().size = {2 * half + 10, 1, 2 * half + 10};
        for (int i = 0; i < appleCount; ++i) {
            GameObject& a = scene.createObject("apple");
            a.setLocalPosition(
                {(i % n) * kSpacing - half, kAppleRadius + drop, (i / n) * kSpacing - half});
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
            const float row = static_cast<float>((i * n) / walkerCount) * kSpacing - half;
            walkers.push_back(&addWalker(scene, registry, {-half + i * kSpacing, 0.5f, row}, 1.8f));
            walkerDir.push_back(1.0f);
        }
        scene.finishLoading();
        physics = std::make_unique<Physics3D>(scene);
    }

    // Steps until every apple is at rest, timing each step into `times` when given;
    // returns the seconds those steps took.
    double settle(FrameTimes* times = nullptr) {
        double took = 0.0;
        for (int i = 0; i < 500 && physics->moverCount() > walkers.size(); ++i) {
            if (times) {
                took += times->time([&] { step(); });
            } else {
                step();
            }
        }
        return took;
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

// Times each step of `world` (one with step() and physics) that the benchmark asks for,
// and reports the median and worst step and the contact events a step.
template <class World>
void timeSteps(benchmark::State& state, World& world) {
    FrameTimes times;
    std::size_t events = 0;
    for (auto _ : state) {
        state.SetIterationTime(times.time([&] { world.step(); }));
        events += world.physics->contacts().size();
    }
    times.report(state, FrameTimes::kStepMillis);
    state.counters["events/step"] =
        benchmark::Counter(static_cast<double>(events) / static_cast<double>(state.iterations()));
}

void BM_EngineStepRestingField(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)), 10);
    field.settle();
    if (field.physics->moverCount() != field.walkers.size())
        state.SkipWithError("apples not at rest");
    timeSteps(state, field);
    const Physics3DCounts counts = field.physics->counts();
    state.counters["tracked"] = static_cast<double>(counts.trackedPairs);
    state.counters["boxPairs"] = static_cast<double>(counts.broadphasePairs);
    state.counters["tests"] = static_cast<double>(counts.pairTests);
}
BENCHMARK(BM_EngineStepRestingField)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime();

// The same field in Bullet's own collision world, set up as a Bullet user would set up
// triggers: the resting apples are static sphere objects and the zones static boxes, the
// walkers kinematic capsules whose boxes are refreshed as they move, and each step asks
// contactTest of each walker (the broadphase query around it, then the shape tests) and
// tells what it touches from what it touched last step, as the engine's walkers hear
// their begins.
struct PlainCollisionWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    btSphereShape appleShape{kAppleRadius};
    btBoxShape zoneShape{btVector3(1.5f, 1.0f, 1.5f)};
    btCapsuleShape walkerShape{0.4f, 1.0f};
    std::unique_ptr<btBoxShape> groundShape;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btCollisionObject*> walkers;
    std::vector<float> walkerDir;
    // Per walker, what it touched at the last step, sorted.
    std::vector<std::vector<const btCollisionObject*>> touched;
    float half;

    // Gathers what one walker touches, each object once.
    struct Touches : btCollisionWorld::ContactResultCallback {
        std::vector<const btCollisionObject*> found;
        btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            found.push_back(a->getCollisionObject());
            found.push_back(b->getCollisionObject());
            return 0;
        }
    };
    Touches touches;

    explicit PlainCollisionWorld(int appleCount) {
        const int n = side(appleCount);
        half = n * kSpacing * 0.5f;
        world.setForceUpdateAllAabbs(false);
        groundShape = std::make_unique<btBoxShape>(btVector3(half + 5, 0.5f, half + 5));
        add(groundShape.get(), {0, -0.5f, 0}, false);
        for (int i = 0; i < appleCount; ++i)
            add(&appleShape, {(i % n) * kSpacing - half, kAppleRadius, (i / n) * kSpacing - half},
                false);
        for (int i = 0; i < kTriggers; ++i)
            add(&zoneShape,
                {(i % 10) * 2 * half / 10 - half + 1, 1, (i / 10) * 2 * half / 10 - half}, false);
        for (int i = 0; i < 10; ++i) {
            const float row = static_cast<float>((i * n) / 10) * kSpacing - half;
            walkers.push_back(add(&walkerShape, {-half + i * kSpacing, 0.5f, row}, true));
            walkerDir.push_back(1.0f);
        }
        touched.resize(walkers.size());
    }

    btCollisionObject* add(btCollisionShape* shape, btVector3 at, bool mover) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        if (mover) {
            o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                 btCollisionObject::CF_NO_CONTACT_RESPONSE);
            o->forceActivationState(DISABLE_DEACTIVATION);
            world.addCollisionObject(o.get(), btBroadphaseProxy::KinematicFilter,
                                     btBroadphaseProxy::AllFilter);
        } else {
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            o->forceActivationState(ISLAND_SLEEPING);
            world.addCollisionObject(
                o.get(), btBroadphaseProxy::StaticFilter,
                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        }
        objects.push_back(std::move(o));
        return objects.back().get();
    }

    // Returns the touches that began this step.
    int step() {
        int begins = 0;
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            btTransform t = walkers[i]->getWorldTransform();
            float x = t.getOrigin().x() + walkerDir[i] * kWalkerStep;
            if (std::abs(x) > half) walkerDir[i] = -walkerDir[i];
            t.getOrigin().setX(x);
            walkers[i]->setWorldTransform(t);
            world.updateSingleAabb(walkers[i]);
        }
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            touches.found.clear();
            world.contactTest(walkers[i], touches);
            std::vector<const btCollisionObject*>& now = touches.found;
            std::erase(now, walkers[i]);
            std::sort(now.begin(), now.end());
            now.erase(std::unique(now.begin(), now.end()), now.end());
            std::vector<const btCollisionObject*>& last = touched[i];
            for (const btCollisionObject* o : now)
                begins += !std::binary_search(last.begin(), last.end(), o);
            last.swap(now);
        }
        return begins;
    }

    ~PlainCollisionWorld() {
        for (auto& o : objects)
            world.removeCollisionObject(o.get());
    }
};

void BM_PlainCollisionWorldStepRestingField(benchmark::State& state) {
    PlainCollisionWorld bullet(static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i)
        bullet.step();
    FrameTimes times;
    std::size_t begins = 0;
    for (auto _ : state)
        state.SetIterationTime(
            times.time([&] { begins += static_cast<std::size_t>(bullet.step()); }));
    times.report(state, FrameTimes::kStepMillis);
    state.counters["begins/step"] =
        benchmark::Counter(static_cast<double>(begins) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PlainCollisionWorldStepRestingField)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// 10,000 apples let go half a unit above the ground at once, stepped until all of them
// rest (about 40 steps); one iteration is one such settling, timed step by step.
void BM_EngineSettle10000Bodies(benchmark::State& state) {
    FrameTimes times;
    std::size_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Field field(10000, 0, 0.5f);
        state.ResumeTiming();
        const std::size_t before = times.size();
        const double took = field.settle(&times);
        if (field.physics->moverCount() != 0) state.SkipWithError("apples not at rest");
        state.SetIterationTime(took / static_cast<double>(times.size() - before));
        steps += times.size() - before;
    }
    times.report(state, FrameTimes::kStepMillis);
    state.counters["steps"] =
        benchmark::Counter(static_cast<double>(steps) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_EngineSettle10000Bodies)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

// 1,600 kinematic capsules that hear contacts (stays too), in two blocks of 800 marching
// through each other along the same rows and back, 5 units/s each.
struct Crowd {
    Clock clock;
    ScriptRegistry registry;
    Scene scene{"bench", nullptr, &clock};
    std::unique_ptr<Physics3D> physics;
    std::vector<GameObject*> units;
    std::vector<float> dir;
    static constexpr int kRows = 40;
    static constexpr int kColumns = 20;
    static constexpr float kGap = 1.5f;
    // Each block walks this far and turns back, so that the blocks keep crossing.
    static constexpr float kReach = kColumns * kGap + 5.0f;

    Crowd() {
        registry.add<StayEar>("StayEar");
        for (int block = 0; block < 2; ++block) {
            const float from = block == 0 ? -kReach : kReach;
            for (int i = 0; i < kRows * kColumns; ++i) {
                GameObject& u = scene.createObject("unit");
                const float x = from + (block == 0 ? 1.0f : -1.0f) * (i % kColumns) * kGap;
                u.setLocalPosition({x, 0.9f, (i / kColumns) * kGap});
                Collider3D& c = u.add<Collider3D>();
                c.shape = Collider3D::Shape::Capsule;
                c.radius = 0.4f;
                c.height = 1.8f;
                u.add<Body3D>().type = Body3D::Type::Kinematic;
                scene.addScript(u, *registry.find("StayEar"));
                units.push_back(&u);
                dir.push_back(block == 0 ? 1.0f : -1.0f);
            }
        }
        scene.finishLoading();
        physics = std::make_unique<Physics3D>(scene);
    }

    void step() {
        for (std::size_t i = 0; i < units.size(); ++i) {
            GameObject& u = *units[i];
            Vec3 p = u.position();
            p.x += dir[i] * kWalkerStep;
            if (std::abs(p.x) > kReach + kColumns * kGap) dir[i] = -dir[i];
            u.setPosition(p);
        }
        physics->step(kPhysicsStep);
    }
};

void BM_EngineStep1600CrossingUnits(benchmark::State& state) {
    Crowd crowd;
    timeSteps(state, crowd);
}
// Two full crossings and back.
BENCHMARK(BM_EngineStep1600CrossingUnits)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1500);

// Apples as a tree drops them: trigger balls with bodies, let go anywhere on a square of
// 2.4 units, fallen through each other onto the ground and at rest there (20,000 is
// about 3,500 on a square unit), and a picker's trigger capsule that hears contacts
// walking across the heap and back at the pickers' 3.5 units/s.
struct Heap {
    static constexpr float kRadius = 0.175f;
    static constexpr float kSpread = 1.2f;
    static constexpr float kWalk = 3.0f;
    Clock clock;
    ScriptRegistry registry;
    Scene scene{"bench", nullptr, &clock};
    std::unique_ptr<Physics3D> physics;
    GameObject* walker = nullptr;
    float dir = 1.0f;

    explicit Heap(int appleCount) {
        registry.add<Ear>("Ear");
        GameObject& ground = scene.createObject("ground");
        ground.setLocalPosition({0, -0.5f, 0});
        ground.add<Collider3D>().size = {20, 1, 20};
        // A fixed sequence, so that every run lies the same heap.
        std::uint32_t seed = 12345;
        auto next = [&] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < appleCount; ++i) {
            const float x = kSpread * (2.0f * next() - 1.0f);
            const float z = kSpread * (2.0f * next() - 1.0f);
            GameObject& apple = scene.createObject("apple");
            apple.setLocalPosition({x, kRadius + 0.3f * next(), z});
            Collider3D& c = apple.add<Collider3D>();
            c.shape = Collider3D::Shape::Sphere;
            c.radius = kRadius;
            c.trigger = true;
            apple.add<Body3D>().type = Body3D::Type::Dynamic;
        }
        walker = &addWalker(scene, registry, {-kWalk, 1.0f, 0}, 1.7f);
        scene.finishLoading();
        physics = std::make_unique<Physics3D>(scene);
    }

    void step() {
        float x = walker->position().x + dir * 3.5f * kPhysicsStep;
        if (std::abs(x) > kWalk) dir = -dir;
        walker->setPosition({x, 1.0f, 0});
        physics->step(kPhysicsStep);
    }
};

void BM_EngineWalkerThroughDenseHeap(benchmark::State& state) {
    Heap heap(static_cast<int>(state.range(0)));
    for (int i = 0; i < 500 && heap.physics->moverCount() > 1; ++i)
        heap.physics->step(kPhysicsStep);
    if (heap.physics->moverCount() != 1) state.SkipWithError("apples not at rest");
    timeSteps(state, heap);
}
// Two crossings and back: 6 units each way at 3.5 units/s.
BENCHMARK(BM_EngineWalkerThroughDenseHeap)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1000);

void BM_EngineHide1000RestingBodies(benchmark::State& state) {
    Field field(10000, 10);
    field.settle();
    std::vector<GameObject*> picked;
    for (std::size_t i = 0; i < field.apples.size(); i += 10)
        picked.push_back(field.apples[i]);
    FrameTimes times;
    double hiding = 0.0;
    for (auto _ : state) {
        // One frame: a thousand apples picked, then the frame's physics step. Timed by
        // hand, so that putting them back between frames stays out of the figure.
        state.SetIterationTime(times.time([&] {
            const auto start = Time::now();
            for (GameObject* a : picked)
                a->hide();
            hiding += std::chrono::duration<double, std::milli>(Time::now() - start).count();
            field.step();
        }));
        for (GameObject* a : picked)
            a->show();
        field.settle();
    }
    times.report(state, FrameTimes::kStepMillis);
    // Of the frame, the hide calls alone (the scene's own work included).
    state.counters["hide_ms"] = hiding / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EngineHide1000RestingBodies)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(50);

}  // namespace
