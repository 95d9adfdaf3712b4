// One frame of a large scene, and find-by-tag cost against the number of matches.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "bench/support/FrameTimes.h"
#include "platform/core/Scene.h"
#include "platform/core/ScriptRegistry.h"
#include "platform/engine/Engine.h"

namespace {

// A script with an every-frame hook that does a little work, and ten repeating timers
// that keep falling due while the benchmark runs (every 1 to 10 s, first ones staggered):
// about 290 calls per simulated second across the 100 spinners, 1,000 always pending.
class Spinner : public pa::Script {
public:
    static void bind(pa::ScriptBinder<Spinner>& b) { b.method("tick", &Spinner::tick); }
    void onStart() override {
        const float stagger = static_cast<float>(object().id() % 60) / 60.0f;
        for (int i = 0; i < 10; ++i)
            invokeRepeating(&Spinner::tick, stagger + 0.1f * static_cast<float>(i),
                            1.0f + static_cast<float>(i));
    }
    void onFrame() override { object().rotateAround(object().position(), 90.0f * frameTime()); }
    void tick() { ++ticks; }
    int ticks = 0;
};

std::filesystem::path tempDir() {
    auto p = std::filesystem::temp_directory_path() /
             ("pocket-arcade-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(p / "scenes");
    return p;
}

// 10,000 objects (5,000 hidden), 100 of them with Spinner (1,000 pending timers).
std::string bigScene() {
    return R"({"scene": "big", "objects": [
      {"name": "Shown{i}", "tag": "crop", "repeat": {"count": 5000, "offset": [0.5, 0, 0]}},
      {"name": "Hidden{i}", "tag": "crop", "active": false, "repeat": {"count": 5000, "offset": [0.5, 0, 1]}},
      {"name": "Spin{i}", "scripts": {"Spinner": {}}, "repeat": {"count": 100, "offset": [1, 0, 0]}}
    ]})";
}

struct World {
    World() : dir(tempDir()) {
        registry.add<Spinner>("Spinner");
        std::ofstream(dir / "scenes" / "big.json") << bigScene();
        pa::EngineDef def;
        def.scenesDir = dir / "scenes";
        def.dataDir = dir;
        engine = std::make_unique<pa::Engine>(registry, def);
        engine->loadSceneNow("big");
        engine->frame(1.0f / 60.0f);
        for (const std::string& e : engine->takeErrors())
            std::fprintf(stderr, "%s\n", e.c_str());
    }
    ~World() {
        engine.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    pa::ScriptRegistry registry;
    std::unique_ptr<pa::Engine> engine;
};

void BM_FrameOf10kObjects(benchmark::State& state) {
    World w;
    pa::bench::FrameTimes times;
    for (auto _ : state)
        times.time([&] { w.engine->frame(1.0f / 60.0f); });
    times.report(state);
    long ticks = 0;
    for (const pa::GameObject* o : w.engine->scene().objects())
        if (const Spinner* s = o->script<Spinner>()) ticks += s->ticks;
    state.counters["timerCalls"] = static_cast<double>(ticks);
    state.counters["timers"] = static_cast<double>(w.engine->scene().timers().pending());
    state.counters["objects"] = static_cast<double>(w.engine->scene().objects().size());
}
BENCHMARK(BM_FrameOf10kObjects)->Unit(benchmark::kMicrosecond);

// Cost follows the matches: 10,000 objects, of which `range(0)` carry the tag.
void BM_FindAllWithTag(benchmark::State& state) {
    pa::Clock clock;
    pa::Scene scene("tags", nullptr, &clock);
    const int matches = static_cast<int>(state.range(0));
    for (int i = 0; i < 10000; ++i)
        scene.createObject("o").setTag(i < matches ? "good" : "other");
    scene.finishLoading();
    std::vector<pa::GameObject*> out;
    for (auto _ : state) {
        scene.findAllWithTag("good", out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["matches"] = static_cast<double>(out.size());
}
BENCHMARK(BM_FindAllWithTag)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
