// What drawing costs, frame by frame, on whatever OpenGL SDL's offscreen driver gives
// (Mesa's llvmpipe here) at 540 x 960: every shipped scene through its busiest stretch
// (BM_Scene/NAME), and the farm after 1, 3, 6 and 24 simulated hours of five trees and
// eight pickers (BM_FarmAfterHours/H, the soak's own simulation, simulated once without
// drawing and carried on from one hour to the next). Each timed frame is a whole player
// step (the game's frame, the drawing, the UI) finished with glFinish; the warm-up frames
// are finished one by one before timing starts. Reports the median, the 90th percentile
// and the worst frame, the objects drawn (and, round sprites, hidden behind nearer ones),
// the instances sent to the GPU per frame (sentPerFrame) and the renderer's GPU memory (instance buffers, held with room ahead, and the sprite
// layer's picture) per object drawn and per object of the scene.
//
//   LP_NUM_THREADS=2 taskset -c 0,1 build/default/bench/bench_render
//       --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
// --benchmark_filter='FarmAfterHours/(1|6)/' skips the long day; PA_BENCH_SHOTS=DIR
// also writes a picture of each measured scene there.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/support/BusiestStretch.h"
#include "bench/support/FarmDay.h"
#include "bench/support/FrameTimes.h"
#include "bench/support/PlayerRig.h"
#include "platform/core/Scene.h"

namespace {

using pa::bench::kFrameSeconds;

constexpr int kWarmUpFrames = 30;
constexpr int kTimedFrames = 300;

void timeFrames(benchmark::State& state, pa::bench::PlayerRig& rig, const std::string& name) {
    rig.warmUp(kWarmUpFrames);
    pa::bench::FrameTimes times;
    double sent = 0.0;
    for (auto _ : state) {
        times.time([&] {
            rig.session->step(kFrameSeconds);
            glFinish();
        });
        sent += static_cast<double>(rig.session->instancesSent());
    }
    times.report(state, pa::bench::FrameTimes::kStepMillis);
    state.counters["p90_ms"] = times.percentile(90) * 1e3;
    const app::SceneView& view = rig.session->lastView();
    state.counters["drawn"] = static_cast<double>(view.instanceCount());
    state.counters["hidden"] = static_cast<double>(view.hidden);
    state.counters["culled"] = static_cast<double>(view.culled);
    state.counters["objects"] = static_cast<double>(rig.engine->scene().objects().size());
    state.counters["sentPerFrame"] = sent / static_cast<double>(state.iterations());
    const std::size_t bytes = rig.session->renderBytes();
    state.counters["gpuBytes"] = static_cast<double>(bytes);
    if (view.instanceCount() > 0)
        state.counters["bytesPerDrawn"] =
            static_cast<double>(bytes) / static_cast<double>(view.instanceCount());
    state.counters["bytesPerObject"] =
        static_cast<double>(bytes) / static_cast<double>(rig.engine->scene().objects().size());
    for (const std::string& e : rig.engine->takeErrors())
        std::fprintf(stderr, "%s: %s\n", name.c_str(), e.c_str());
    if (const char* dir = std::getenv("PA_BENCH_SHOTS"))
        app::writePng((std::filesystem::path(dir) / (name + ".png")).string(),
                      rig.session->capture());
}

// The farm carried on from one hour measured to the next (simulating a day takes
// minutes), never back; a scene measured in between ends it, as one player runs at a time.
std::unique_ptr<pa::bench::PlayerRig> gFarm;

void drawScene(benchmark::State& state, const std::string& scene) {
    gFarm.reset();
    pa::bench::PlayerRig rig;
    if (!rig.open(state)) return;
    const pa::bench::BusiestStretch* stretch = pa::bench::busiestStretchOf(scene);
    if (stretch && stretch->save) stretch->save(rig.engine->save());
    if (!rig.load(state, scene)) return;
    rig.engine->frame(kFrameSeconds);
    rig.click("begin");
    const int frames = stretch ? static_cast<int>(stretch->warmUp * 60.0f) : 0;
    for (int i = 0; i < frames; ++i)
        rig.engine->frame(kFrameSeconds);
    timeFrames(state, rig, scene);
}

long gFarmFrames = 0;

pa::bench::PlayerRig* farm(benchmark::State& state) {
    if (!gFarm) {
        gFarm = std::make_unique<pa::bench::PlayerRig>();
        gFarmFrames = 0;
        if (!gFarm->open(state)) {
            gFarm.reset();
            return nullptr;
        }
        pa::bench::startFarmDay(*gFarm->engine);
    }
    return gFarm.get();
}

void BM_FarmAfterHours(benchmark::State& state) {
    pa::bench::PlayerRig* rig = farm(state);
    if (!rig) return;
    long& simulatedFrames = gFarmFrames;
    const long target = state.range(0) * pa::bench::kFarmFramesPerHour;
    for (; simulatedFrames < target; ++simulatedFrames)
        rig->engine->frame(kFrameSeconds);
    timeFrames(state, *rig, "farm-" + std::to_string(state.range(0)) + "h");
    // The timed frames played on: they count as simulated time.
    simulatedFrames += kWarmUpFrames + kTimedFrames;
}
BENCHMARK(BM_FarmAfterHours)
    ->Arg(1)
    ->Arg(3)
    ->Arg(6)
    ->Arg(24)
    ->Iterations(kTimedFrames)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

const bool kRegistered = [] {
    for (const std::string& s : pa::bench::shippedScenes(PA_SCENES_DIR))
        benchmark::RegisterBenchmark(("BM_Scene/" + s).c_str(),
                                     [s](benchmark::State& st) { drawScene(st, s); })
            ->Iterations(kTimedFrames)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
