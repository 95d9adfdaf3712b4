// The cost of a reclaim pass against the references game code holds: the fruit farm at
// the end of a day, where eight pickers each keep a list of the 100,000 apples lying, and
// 256 picked apples wait to be reclaimed. Argument 0: eight lists of their own (vectors);
// 1: eight copies of one shared list (RefList), as the pickers hold theirs.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/RefList.h"
#include "platform/core/Scene.h"
#include "platform/core/ScriptRegistry.h"

namespace {

class Picker : public pa::Script {
public:
    static void bind(pa::ScriptBinder<Picker>& b) {
        b.field("targets", &Picker::targets);
        b.field("shared", &Picker::shared);
    }
    std::vector<pa::Ref<pa::GameObject>> targets;
    pa::RefList shared;
};

constexpr int kPickers = 8;
constexpr int kLying = 100000;
constexpr int kWaiting = 256;

void BM_ReclaimPassOverEightListsOf100kApples(benchmark::State& state) {
    pa::ScriptRegistry registry;
    registry.add<Picker>("Picker");
    pa::Clock clock;
    pa::Scene scene("farm", nullptr, &clock);
    pa::Template& apple = scene.createTemplate("apple");
    apple.createNode("Apple", nullptr);
    std::vector<Picker*> pickers;
    for (int i = 0; i < kPickers; ++i) {
        pa::GameObject& o = scene.createObject("Picker");
        scene.addScript(o, *registry.find("Picker"));
        pickers.push_back(o.script<Picker>());
    }
    scene.finishLoading();
    std::vector<pa::Ref<pa::GameObject>> lying;
    for (int i = 0; i < kLying; ++i)
        lying.emplace_back(scene.spawn(apple, pa::Vec3(0.0f), pa::identityRotation()));
    pa::RefList search;
    search.assign(lying.begin(), lying.end());
    for (Picker* p : pickers) {
        if (state.range(0) == 0) {
            p->targets = lying;
        } else {
            p->shared = search;
        }
    }
    std::size_t reclaimed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kWaiting; ++i)
            scene.spawn(apple, pa::Vec3(0.0f), pa::identityRotation()).hide();
        state.ResumeTiming();
        reclaimed += scene.reclaim();
    }
    if (reclaimed != static_cast<std::size_t>(kWaiting * state.iterations()))
        state.SkipWithError("apples left waiting");
    state.counters["references"] = static_cast<double>(scene.referencesAtLastReclaim());
}
BENCHMARK(BM_ReclaimPassOverEightListsOf100kApples)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
