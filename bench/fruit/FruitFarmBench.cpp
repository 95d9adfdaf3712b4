// The fruit farm late in a long session: every plot bought, eight pickers at work and an
// hour of apples piled up under the trees. One frame must stay well inside 1 ms, and the
// apples already picked (hidden, never freed) must cost next to nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "fruit/FruitScripts.h"
#include "platform/core/Scene.h"
#include "platform/core/ScriptRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/save/SaveStore.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A farm on a save store of its own: five trees (four plots bought) and eight pickers.
struct Farm {
    explicit Farm(float simulatedSeconds) {
        dir = std::filesystem::temp_directory_path() /
              ("pocket-arcade-bench-fruit-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        fruit::registerFruitScripts(registry);
        pa::EngineDef def;
        def.scenesDir = PA_SCENES_DIR;
        def.dataDir = dir;
        engine = std::make_unique<pa::Engine>(registry, def);
        engine->save().setInt("tree", 5);
        engine->save().setInt("employee", 8);
        engine->loadSceneNow("fruit");
        run(simulatedSeconds);
    }
    ~Farm() {
        engine.reset();
        std::filesystem::remove_all(dir);
    }
    void run(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int i = 0; i < frames; ++i)
            engine->frame(kFrame);
        for (const std::string& e : engine->takeErrors())
            std::fprintf(stderr, "%s\n", e.c_str());
    }
    std::size_t apples(bool shown) const {
        std::size_t n = 0;
        for (const pa::GameObject* o : engine->scene().objects())
            if (o->name() == "Apple" && o->active() == shown) ++n;
        return n;
    }
    void count(benchmark::State& state) const {
        state.counters["applesShown"] = static_cast<double>(apples(true));
        state.counters["applesHidden"] = static_cast<double>(apples(false));
        state.counters["objects"] = static_cast<double>(engine->scene().objects().size());
    }

    std::filesystem::path dir;
    pa::ScriptRegistry registry;
    std::unique_ptr<pa::Engine> engine;
};

// Built once: an hour of play takes a while to simulate.
Farm& farmAfterAnHour() {
    static Farm farm(3600.0f);
    return farm;
}

// One frame of the farm an hour in.
void BM_FarmFrameAfterAnHour(benchmark::State& state) {
    Farm& farm = farmAfterAnHour();
    for (auto _ : state)
        farm.engine->frame(kFrame);
    farm.count(state);
}
BENCHMARK(BM_FarmFrameAfterAnHour)->Unit(benchmark::kMicrosecond);

// A whole simulated second of the same farm, with its slowest frame: the pickers'
// re-plans over every apple fall on a few frames of each second.
void BM_FarmSecondAfterAnHour(benchmark::State& state) {
    Farm& farm = farmAfterAnHour();
    double worst = 0.0;
    for (auto _ : state) {
        for (int i = 0; i < 60; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            farm.engine->frame(kFrame);
            const std::chrono::duration<double, std::micro> took =
                std::chrono::steady_clock::now() - t0;
            worst = std::max(worst, took.count());
        }
    }
    state.counters["worstFrame_us"] = worst;
    farm.count(state);
}
BENCHMARK(BM_FarmSecondAfterAnHour)->Unit(benchmark::kMillisecond);

// The scene's search of every lying apple, as each re-plan of the pickers asks for it (the
// pickers of one frame share one): what the re-plan frame above pays on top of a frame.
void BM_SearchApplesAfterAnHour(benchmark::State& state) {
    Farm& farm = farmAfterAnHour();
    std::vector<pa::GameObject*> found;
    for (auto _ : state) {
        farm.engine->scene().findAllWithTag("good", found);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["found"] = static_cast<double>(found.size());
}
BENCHMARK(BM_SearchApplesAfterAnHour)->Unit(benchmark::kMicrosecond);

// A young farm carrying range(0) extra picked (hidden) apples: the difference to the
// farm without them, divided by their number, is what one hidden apple costs a frame.
void BM_FarmFrameWithHiddenApples(benchmark::State& state) {
    Farm farm(60.0f);
    const pa::Template* apple = farm.engine->scene().findTemplate("apple");
    for (int i = 0; i < state.range(0); ++i)
        farm.engine->scene()
            .spawn(*apple, pa::Vec3(0.0f, 3.0f, 0.0f), pa::identityRotation())
            .hide();
    farm.run(1.0f);
    for (auto _ : state)
        farm.engine->frame(kFrame);
    farm.count(state);
}
BENCHMARK(BM_FarmFrameWithHiddenApples)->Arg(0)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
