// Frame (or step) times of a benchmark run, reported beside Google Benchmark's mean as the
// median and the worst, so that a rare stall shows even when the mean hides it.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace pa::bench {

class FrameTimes {
public:
    // The counters' names, and their unit in parts of a second.
    struct Counters {
        const char* median;
        const char* worst;
        double perSecond;
    };
    static constexpr Counters kFrameMicros{"medianFrame_us", "worstFrame_us", 1e6};
    static constexpr Counters kStepMillis{"median_ms", "worst_ms", 1e3};

    // Times one call of `frame` and keeps it; returns the time it took, in seconds (for
    // SetIterationTime).
    template <class F>
    double time(F&& frame) {
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        seconds_.push_back(took);
        return took;
    }
    std::size_t size() const { return seconds_.size(); }

    double median() { return percentile(50); }
    // The time that `percent` of the frames took at most. [Limit: 0 .. 100]
    double percentile(int percent) {
        if (seconds_.empty()) return 0.0;
        auto at =
            seconds_.begin() + static_cast<std::ptrdiff_t>((seconds_.size() - 1) *
                                                           static_cast<std::size_t>(percent) / 100);
        std::nth_element(seconds_.begin(), at, seconds_.end());
        return *at;
    }
    double worst() const {
        return seconds_.empty() ? 0.0 : *std::max_element(seconds_.begin(), seconds_.end());
    }

    void report(benchmark::State& state, const Counters& counters = kFrameMicros) {
        state.counters[counters.median] = median() * counters.perSecond;
        state.counters[counters.worst] = worst() * counters.perSecond;
    }

private:
    std::vector<double> seconds_;
};

}  // namespace pa::bench
