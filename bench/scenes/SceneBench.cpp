// Every shipped scene played through its busiest stretch: each scene file of the scenes
// folder (part files, named "_...", aside) becomes a benchmark of its own when the program
// starts, so a game added later joins without a line here. The scene is loaded on a fresh
// save store, its begin button pressed where it has one, and after a short settling time
// each iteration is one frame of 1/60 s. Reports the median and the worst frame.
//
//   build/default/bench/bench_scenes --benchmark_repetitions=5
//   --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/GameIndex.h"
#include "bench/support/BusiestStretch.h"
#include "bench/support/FrameTimes.h"
#include "platform/core/Scene.h"
#include "platform/core/ScriptRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiInput.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Frames measured per run, after the settling frames.
constexpr int kMeasuredFrames = 600;
constexpr int kSettleFrames = 30;

struct Player {
    explicit Player(const std::string& scene) {
        dir = std::filesystem::temp_directory_path() /
              ("pocket-arcade-bench-scenes-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        app::registerAllScripts(registry);
        pa::EngineDef def;
        def.scenesDir = PA_SCENES_DIR;
        def.dataDir = dir;
        engine = std::make_unique<pa::Engine>(registry, def);
        const pa::bench::BusiestStretch* extra = pa::bench::busiestStretchOf(scene);
        if (extra && extra->save) extra->save(engine->save());
        engine->loadSceneNow(scene);
        engine->frame(kFrame);
        if (pa::UiButton* b = pa::findButton(engine->scene(), "begin")) engine->ui().queueClick(*b);
        const int warm = kSettleFrames + (extra ? static_cast<int>(extra->warmUp * 60.0f) : 0);
        for (int i = 0; i < warm; ++i)
            engine->frame(kFrame);
        for (const std::string& e : engine->takeErrors())
            std::fprintf(stderr, "%s: %s\n", scene.c_str(), e.c_str());
    }
    ~Player() {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    pa::ScriptRegistry registry;
    std::unique_ptr<pa::Engine> engine;
};

void playScene(benchmark::State& state, const std::string& scene) {
    Player p(scene);
    pa::bench::FrameTimes times;
    for (auto _ : state)
        times.time([&] { p.engine->frame(kFrame); });
    times.report(state);
    state.counters["objects"] = static_cast<double>(p.engine->scene().objects().size());
}

// Registers one benchmark per scene file before main runs.
const bool kRegistered = [] {
    for (const std::string& s : pa::bench::shippedScenes(PA_SCENES_DIR))
        benchmark::RegisterBenchmark(("BM_Scene/" + s).c_str(),
                                     [s](benchmark::State& st) { playScene(st, s); })
            ->Iterations(kMeasuredFrames)
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
