// Frame times of a benchmark run, reported beside Google Benchmark's mean as the median
// and the worst frame (microseconds), so that a rare stall shows even when the mean hides it.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace pa::bench {

class FrameTimes {
public:
    // Times one call of `frame` and keeps it.
    template <class F>
    void time(F&& frame) {
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - t0;
        us_.push_back(took.count());
    }
    void add(double us) { us_.push_back(us); }
    bool empty() const { return us_.empty(); }
    std::size_t size() const { return us_.size(); }

    double median() {
        if (us_.empty()) return 0.0;
        auto mid = us_.begin() + static_cast<std::ptrdiff_t>(us_.size() / 2);
        std::nth_element(us_.begin(), mid, us_.end());
        return *mid;
    }
    double worst() const { return us_.empty() ? 0.0 : *std::max_element(us_.begin(), us_.end()); }

    // Counters `<prefix>medianFrame_us` and `<prefix>worstFrame_us`.
    void report(benchmark::State& state, const std::string& prefix = "") {
        state.counters[prefix + "medianFrame_us"] = median();
        state.counters[prefix + "worstFrame_us"] = worst();
    }

private:
    std::vector<double> us_;
};

}  // namespace pa::bench
