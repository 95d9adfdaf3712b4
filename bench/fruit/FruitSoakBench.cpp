// The fruit farm left running for a simulated day: five trees, eight pickers, 60 frames a
// simulated second. The trees drop apples faster than the pickers gather them, so the
// apples lying grow all day while the picked ones are reclaimed. Reports the median and
// the worst frame over the whole run and per hour (on stderr), the resident memory grown
// per hour, and the memory per apple lying at the end against the first hour. Beside each
// frame's wall time it keeps the thread's own processor time: on a shared machine a frame
// can also stall while other work has the core, and the two tell that from the game's cost.
//
//   build/default/bench/bench_fruit_soak          (PA_SOAK_HOURS=N for a shorter day)
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/support/FarmDay.h"
#include "fruit/FruitScripts.h"
#include "platform/core/Scene.h"
#include "platform/core/ScriptRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/save/SaveStore.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerHour = pa::bench::kFarmFramesPerHour;

double residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

// Processor time this thread has used, in microseconds.
double threadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

std::size_t applesLying(const pa::Scene& scene) {
    return scene.countWithTag("good");
}

// Frame times of one hour in a fixed histogram (0.1 us buckets up to 20 ms), so that the
// measuring itself takes no memory as the day goes on.
class Histogram {
public:
    void add(double us) {
        const auto b = static_cast<std::size_t>(us * 10.0);
        ++counts_[b < counts_.size() ? b : counts_.size() - 1];
        ++total_;
        if (us > worst_) worst_ = us;
    }
    double median() const {
        std::size_t seen = 0;
        for (std::size_t b = 0; b < counts_.size(); ++b) {
            seen += counts_[b];
            if (2 * seen >= total_) return static_cast<double>(b) / 10.0;
        }
        return 0.0;
    }
    double worst() const { return worst_; }
    void merge(const Histogram& o) {
        for (std::size_t b = 0; b < counts_.size(); ++b)
            counts_[b] += o.counts_[b];
        total_ += o.total_;
        if (o.worst_ > worst_) worst_ = o.worst_;
    }

private:
    std::vector<std::uint32_t> counts_ = std::vector<std::uint32_t>(200000, 0);
    std::size_t total_ = 0;
    double worst_ = 0.0;
};

void BM_FarmDay(benchmark::State& state) {
    const char* env = std::getenv("PA_SOAK_HOURS");
    const int hours = env ? std::max(1, std::atoi(env)) : 24;
    const auto dir = std::filesystem::temp_directory_path() /
                     ("pocket-arcade-bench-soak-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    for (auto _ : state) {
        pa::ScriptRegistry registry;
        fruit::registerFruitScripts(registry);
        pa::EngineDef def;
        def.scenesDir = PA_SCENES_DIR;
        def.dataDir = dir;
        auto engine = std::make_unique<pa::Engine>(registry, def);
        pa::bench::startFarmDay(*engine);
        Histogram day, hour;
        double rssFirstHour = 0.0, rssStart = residentKb();
        std::size_t lyingFirstHour = 0;
        double dayWorstCpu = 0.0;
        long dayOver2ms = 0;
        std::fprintf(stderr,
                     "hour  apples-lying  objects  median-us  worst-us  worst-cpu-us  over-2ms  "
                     "rss-MB\n");
        for (int h = 1; h <= hours; ++h) {
            hour = Histogram();
            double hourWorstCpu = 0.0;
            long hourOver2ms = 0;
            for (int f = 0; f < kFramesPerHour; ++f) {
                const double cpu0 = threadMicros();
                const auto t0 = std::chrono::steady_clock::now();
                engine->frame(kFrame);
                const std::chrono::duration<double, std::micro> took =
                    std::chrono::steady_clock::now() - t0;
                hourWorstCpu = std::max(hourWorstCpu, threadMicros() - cpu0);
                hourOver2ms += took.count() > 2000.0;
                hour.add(took.count());
            }
            dayWorstCpu = std::max(dayWorstCpu, hourWorstCpu);
            dayOver2ms += hourOver2ms;
            day.merge(hour);
            const double rss = residentKb();
            const std::size_t lying = applesLying(engine->scene());
            if (h == 1) {
                rssFirstHour = rss;
                lyingFirstHour = lying;
            }
            std::fprintf(stderr, "%4d  %12zu  %7zu  %9.1f  %8.1f  %12.1f  %8ld  %6.1f\n", h, lying,
                         engine->scene().objects().size(), hour.median(), hour.worst(),
                         hourWorstCpu, hourOver2ms, rss / 1024.0);
        }
        for (const std::string& e : engine->takeErrors())
            std::fprintf(stderr, "%s\n", e.c_str());
        const double rssEnd = residentKb();
        const std::size_t lyingEnd = applesLying(engine->scene());
        state.counters["medianFrame_us"] = day.median();
        state.counters["worstFrame_us"] = day.worst();
        state.counters["worstFrameCpu_us"] = dayWorstCpu;
        state.counters["framesOver2ms"] = static_cast<double>(dayOver2ms);
        state.counters["applesLying"] = static_cast<double>(lyingEnd);
        state.counters["objects"] = static_cast<double>(engine->scene().objects().size());
        state.counters["rssGrowthPerHour_KB"] = (rssEnd - rssStart) / hours;
        if (hours > 1 && lyingEnd > lyingFirstHour)
            state.counters["bytesPerAppleLying"] =
                (rssEnd - rssFirstHour) * 1024.0 / static_cast<double>(lyingEnd - lyingFirstHour);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FarmDay)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
