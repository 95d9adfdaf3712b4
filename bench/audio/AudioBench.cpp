// Sound costs: rendering a shipped scene's effects at load, and the mixer's work for one
// frame of output (1/60 s, 735 samples at 44.1 kHz) with a given number of voices.
//
//   build/default/bench/bench_audio --benchmark_repetitions=5
//   --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameIndex.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundEffect.h"
#include "platform/core/Constants.h"
#include "platform/core/Scene.h"
#include "platform/core/ScriptRegistry.h"
#include "platform/engine/Engine.h"

namespace {

constexpr int kSamplesPerFrame = pa::kAudioSampleRate / 60;

// Every effect burger1 declares (the palette every scene shares), as loaded.
std::vector<const pa::SoundEffect*> effectsOf(pa::Engine& engine) {
    std::vector<const pa::SoundEffect*> out;
    engine.scene().assets().forEach<pa::SoundEffect>(
        [&](const pa::SoundEffect& e) { out.push_back(&e); });
    return out;
}

// The engine keeps its saves in a folder of its own, removed when the run ends.
struct Loaded {
    Loaded() {
        std::string folder =
            (std::filesystem::temp_directory_path() / "pa-bench-audio-XXXXXX").string();
        if (!mkdtemp(folder.data())) throw std::runtime_error("no temp folder for " + folder);
        data = folder;
        app::registerAllScripts(registry);
        pa::EngineDef def;
        def.scenesDir = PA_SCENES_DIR;
        def.dataDir = data;
        engine = std::make_unique<pa::Engine>(registry, def);
        engine->loadSceneNow("burger1");
    }
    ~Loaded() {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    std::filesystem::path data;
    pa::ScriptRegistry registry;
    std::unique_ptr<pa::Engine> engine;
};

Loaded& loaded() {
    static Loaded l;
    return l;
}

// All of a scene's effects rendered once, as its load does.
void BM_SynthesiseSceneEffects(benchmark::State& state) {
    const auto effects = effectsOf(*loaded().engine);
    std::size_t samples = 0;
    for (auto _ : state) {
        for (const pa::SoundEffect* e : effects) {
            pa::Pcm pcm = pa::synthesize(e->params, pa::kAudioSampleRate);
            samples += pcm.size();
            benchmark::DoNotOptimize(pcm.data());
        }
    }
    state.counters["effects"] = static_cast<double>(effects.size());
    state.counters["samples"] =
        static_cast<double>(samples) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SynthesiseSceneEffects)->Unit(benchmark::kMicrosecond);

// One frame of output with `range(0)` voices sounding (the longest effect, restarted
// whenever it ends), and one new play queued per frame as a busy game does.
void BM_MixerFrame(benchmark::State& state) {
    const auto voices = static_cast<int>(state.range(0));
    const auto effects = effectsOf(*loaded().engine);
    const pa::SoundEffect* longest = effects.front();
    for (const pa::SoundEffect* e : effects)
        if (e->pcm->size() > longest->pcm->size()) longest = e;
    pa::Mixer mixer;
    std::vector<float> out(kSamplesPerFrame);
    for (int i = 0; i < voices; ++i)
        mixer.play(longest->pcm);
    for (auto _ : state) {
        if (mixer.voices() < voices) mixer.play(longest->pcm);
        mixer.mix(out.data(), kSamplesPerFrame);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixerFrame)->Arg(1)->Arg(4)->Arg(pa::kMixerVoices)->Unit(benchmark::kMicrosecond);

}  // namespace
