// Bodies heaped at one point, as a "repeat" with no offset makes them: the cost of two
// simulated seconds (100 physics steps) from the moment they are let go, with the world's
// building left out. Goal: the cost grows about with the bodies' number, not its square
// (before the cap, 10,000 balls took 54 s and 8.6 GB; 1,000 2D boxes 14.5 s).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "platform/core/Clock.h"
#include "platform/core/Constants.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Physics3D.h"

namespace {

using namespace pa;
using Time = std::chrono::steady_clock;

constexpr int kSteps = 100;

// A ground box and `count` dynamic balls of radius 0.5, all at one point above it.
struct BallHeap {
    Clock clock;
    Scene scene{"heap", nullptr, &clock};
    std::unique_ptr<Physics3D> physics;

    explicit BallHeap(int count) {
        GameObject& ground = scene.createObject("ground");
        ground.setLocalPosition({0, -1, 0});
        ground.add<Collider3D>().size = {100, 1, 100};
        for (int i = 0; i < count; ++i) {
            GameObject& ball = scene.createObject("ball");
            ball.setLocalPosition({0, 5, 0});
            Collider3D& c = ball.add<Collider3D>();
            c.shape = Collider3D::Shape::Sphere;
            c.radius = 0.5f;
            ball.add<Body3D>().type = Body3D::Type::Dynamic;
        }
        scene.finishLoading();
        physics = std::make_unique<Physics3D>(scene);
    }
    void step() { physics->step(kPhysicsStep); }
};

// A floor and `count` dynamic 50 x 50 boxes under gravity, all at one point of the canvas.
struct BoxHeap {
    Clock clock;
    Scene scene{"heap", nullptr, &clock};
    std::unique_ptr<Physics2D> physics;

    explicit BoxHeap(int count) {
        GameObject& floor = scene.createObject("floor");
        floor.setLocalPosition({540, 100, 0});
        floor.add<Collider2D>().size = {1000, 100};
        for (int i = 0; i < count; ++i) {
            GameObject& box = scene.createObject("box");
            box.setLocalPosition({540, 600, 0});
            box.add<Collider2D>().size = {50, 50};
            Body2D& body = box.add<Body2D>();
            body.type = Body2D::Type::Dynamic;
            body.gravityScale = 1.0f;
        }
        scene.finishLoading();
        physics = std::make_unique<Physics2D>(scene);
    }
    void step() { physics->step(kPhysicsStep); }
};

// One iteration: a fresh heap of state.range(0) bodies, then its 100 steps, timed.
template <class Heap>
void twoSeconds(benchmark::State& state) {
    for (auto _ : state) {
        Heap heap(static_cast<int>(state.range(0)));
        const auto t0 = Time::now();
        for (int i = 0; i < kSteps; ++i)
            heap.step();
        state.SetIterationTime(std::chrono::duration<double>(Time::now() - t0).count());
    }
}

void BM_BallsAtOnePointTwoSeconds(benchmark::State& state) {
    twoSeconds<BallHeap>(state);
}
BENCHMARK(BM_BallsAtOnePointTwoSeconds)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

void BM_Boxes2DAtOnePointTwoSeconds(benchmark::State& state) {
    twoSeconds<BoxHeap>(state);
}
BENCHMARK(BM_Boxes2DAtOnePointTwoSeconds)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace
