// The minion battle at its busiest: the first field with two hundred minions on the lanes,
// a hundred a side, walking at each other and fighting. Each iteration is one frame of
// 1/60 s: the scripts (every unit looks for a foe each frame and re-targets while it
// walks), the contact steps and the crowd. Reports the median and the worst frame.
//
//   build/default/bench/bench_minion --benchmark_repetitions=5
//   --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "bench/support/FrameTimes.h"
#include "hourglass/HourglassScripts.h"
#include "minion/MinionScripts.h"
#include "minion/MinionUnit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/ScriptRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiInput.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPerSide = 100;
constexpr float kLanes[3] = {22.5f, 21.0f, 19.5f};
constexpr float kHealth = 1.0e6f;

struct Battle {
    Battle() {
        dir = std::filesystem::temp_directory_path() /
              ("pocket-arcade-bench-minion-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        hourglass::registerHourglassScripts(registry);
        minion::registerMinionScripts(registry);
        pa::EngineDef def;
        def.scenesDir = PA_SCENES_DIR;
        def.dataDir = dir;
        engine = std::make_unique<pa::Engine>(registry, def);
        engine->loadSceneNow("minion");
        engine->frame(kFrame);
        if (pa::UiButton* b = pa::findButton(engine->scene(), "begin")) engine->ui().queueClick(*b);
        engine->frame(kFrame);
        // Both sides spread over the lanes from their own end of the field toward the middle.
        const pa::Template& green = *engine->scene().findTemplate("greenMinion");
        const pa::Template& red = *engine->scene().findTemplate("redMinion");
        for (int i = 0; i < kPerSide; ++i) {
            const float z = kLanes[i % 3];
            const float x = 1.0f + 0.25f * static_cast<float>(i / 3);
            // Too strong to fall while measured, so the field stays full.
            engine->spawn(green, {-x, 0.0f, z}, pa::identityRotation()).script<MinionUnit>()->hp =
                kHealth;
            engine->spawn(red, {x, 0.0f, z}, pa::identityRotation()).script<MinionUnit>()->hp =
                kHealth;
        }
        for (int i = 0; i < 30; ++i)
            engine->frame(kFrame);
        for (const std::string& e : engine->takeErrors())
            std::fprintf(stderr, "minion: %s\n", e.c_str());
    }
    ~Battle() {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    pa::ScriptRegistry registry;
    std::unique_ptr<pa::Engine> engine;
};

void BM_Battle200(benchmark::State& state) {
    Battle battle;
    pa::bench::FrameTimes times;
    for (auto _ : state)
        times.time([&] { battle.engine->frame(kFrame); });
    times.report(state);
    state.counters["minions"] = static_cast<double>(battle.engine->countWithTag("ourMinion") +
                                                    battle.engine->countWithTag("enemyMinion"));
}
BENCHMARK(BM_Battle200)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
