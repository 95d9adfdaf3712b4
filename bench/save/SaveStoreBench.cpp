// One save-store write, as the harvester does every physics step in its sale zone: setFloat of
// "money" with alternating values. Each write is timed on its own; the counters give the
// median, the tail and the worst write in microseconds (targets: median <= 50, max <= 1000),
// with the background checkpoints running as in the game.
//   BM_SetFloatMoney: 100,000 writes back to back. Checkpoints never catch up with that, so the
//     log only grows (about 52 MB, under the store's 64 MB cap).
//   BM_SetFloatMoneyPaced: one write every 2 ms, nearer the game's rate. Each checkpoint then
//     catches up and the next write restarts the log, paying one small sync of its header.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/save/SaveStore.h"

namespace {

void run(benchmark::State& state, std::chrono::microseconds gap) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pa-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const std::filesystem::path dir = pattern;
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    {
        std::vector<std::string> warnings;
        auto store = pa::SaveStore::open(dir, warnings);
        float money = 0.0f;
        std::uintmax_t walBytes = 0;
        for (auto _ : state) {
            if (micros.size() % 1000 == 0) {
                std::error_code missing;
                const auto size = std::filesystem::file_size(dir / "save.db-wal", missing);
                if (!missing) walBytes = std::max(walBytes, size);
            }
            if (gap.count() > 0) std::this_thread::sleep_for(gap);
            money = money == 100.5f ? 250.25f : 100.5f;
            const auto start = std::chrono::steady_clock::now();
            store->setFloat("money", money);
            const auto end = std::chrono::steady_clock::now();
            const double seconds = std::chrono::duration<double>(end - start).count();
            state.SetIterationTime(seconds);
            micros.push_back(seconds * 1e6);
        }
        const auto stats = store->checkpointStats();
        state.counters["checkpoints"] = stats.checkpoints;
        state.counters["catch_ups"] = stats.catchUps;
        // Sampled every 1000 writes, outside the timed part.
        state.counters["wal_max_kb"] = static_cast<double>(walBytes) / 1024.0;
    }
    std::filesystem::remove_all(dir);
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) {
        return micros[std::min(micros.size() - 1, static_cast<std::size_t>(q * micros.size()))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["p999_us"] = at(0.999);
    state.counters["max_us"] = micros.back();
}
void BM_SetFloatMoney(benchmark::State& state) {
    run(state, std::chrono::microseconds(0));
}
BENCHMARK(BM_SetFloatMoney)->Iterations(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SetFloatMoneyPaced(benchmark::State& state) {
    run(state, std::chrono::microseconds(2000));
}
BENCHMARK(BM_SetFloatMoneyPaced)->Iterations(3000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
