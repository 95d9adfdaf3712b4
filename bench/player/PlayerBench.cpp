// Frames per second of the desktop player at 540 x 960 on whatever OpenGL SDL's offscreen
// driver gives (Mesa's llvmpipe software renderer here), rendering included: a runner on
// the move and the fruit farm with 5,000 apples on the ground. Mesa's render threads are
// two unless LP_NUM_THREADS says otherwise, the budget the player is held to. Every shipped
// scene and the farm after hours are bench_render's.
//
//   LP_NUM_THREADS=2 taskset -c 0,1 build/default/bench/bench_player
//       --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// PA_BENCH_SHOTS=DIR also writes a picture of each measured scene there.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>

#include "bench/support/FrameTimes.h"
#include "bench/support/PlayerRig.h"
#include "platform/core/FieldValue.h"
#include "platform/core/Scene.h"
#include "platform/core/ScriptRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiInput.h"

namespace {

constexpr float kFrame = pa::bench::kFrameSeconds;
constexpr int kApples = 5000;
// Played before timing, each finished, so that none of their queued drawing lands in a
// timed frame.
constexpr int kWarmUpFrames = 30;

// A scene to play and what to do to it before measuring.
struct Rig : pa::bench::PlayerRig {
    bool open(benchmark::State& state, const std::string& scene) {
        return PlayerRig::open(state) && load(state, scene);
    }

    // Apples lying all over the farm's field, as after a long idle session.
    void scatterApples() {
        const pa::Template* apple = engine->scene().findTemplate("apple");
        if (!apple) return;
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(-7.5f, 7.5f);
        std::uniform_real_distribution<float> z(-13.0f, 13.0f);
        for (int i = 0; i < kApples; ++i)
            engine->scene().spawn(*apple, {x(rng), 0.18f, z(rng)}, pa::identityRotation());
    }

    // Times each frame (a game step, or the drawing alone), after `beforeFrame` when
    // given, which pauses the timing for what it does.
    void measure(benchmark::State& state, const char* name, bool gameFrames,
                 const std::function<void()>& beforeFrame = nullptr) {
        pa::bench::FrameTimes times;
        for (auto _ : state) {
            if (beforeFrame) beforeFrame();
            times.time([&] {
                if (gameFrames)
                    session->step(kFrame);
                else
                    (void)session->capture();
                // The picture is finished, not just queued.
                glFinish();
            });
        }
        times.report(state);
        // PA_BENCH_SHOTS=DIR keeps a picture of what was measured.
        if (const char* dir = std::getenv("PA_BENCH_SHOTS"))
            app::writePng((std::filesystem::path(dir) / (std::string(name) + ".png")).string(),
                          session->capture());
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
        state.counters["instances"] = static_cast<double>(session->lastView().instanceCount());
        state.counters["culled"] = static_cast<double>(session->lastView().culled);
    }
};

// The burger runner while it runs: the stack and the road scrolling. When the level
// ends (its end screen freezes the game) the scene is loaded afresh and begun again,
// untimed, so every measured frame is a running one.
void BM_RunnerFrame(benchmark::State& state) {
    Rig rig;
    if (!rig.open(state, "burger1")) return;
    auto begin = [&] {
        rig.click("begin");
        rig.warmUp(kWarmUpFrames);
    };
    auto running = [&] {
        pa::GameObject* player = rig.engine->scene().findWithTag("Player");
        pa::Script* s = player ? player->script("burgerPlayer") : nullptr;
        const pa::FieldInfo* done = s ? s->type().field("done") : nullptr;
        return done && !std::get<bool>(done->get(*s));
    };
    begin();
    rig.measure(state, "runner", true, [&] {
        if (running()) return;
        state.PauseTiming();
        rig.session->load("burger1");
        begin();
        state.ResumeTiming();
    });
}
BENCHMARK(BM_RunnerFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The fruit farm with 5,000 apples on the ground: whole frames (game and physics too) ...
void BM_FarmFrame(benchmark::State& state) {
    Rig rig;
    if (!rig.open(state, "fruit")) return;
    rig.scatterApples();
    rig.warmUp(kWarmUpFrames);
    rig.measure(state, "farm", true);
}
BENCHMARK(BM_FarmFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// ... and the drawing alone, to tell the renderer's share.
void BM_FarmDrawOnly(benchmark::State& state) {
    Rig rig;
    if (!rig.open(state, "fruit")) return;
    rig.scatterApples();
    rig.warmUp(kWarmUpFrames);
    rig.measure(state, "farm-draw", false);
}
BENCHMARK(BM_FarmDrawOnly)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
