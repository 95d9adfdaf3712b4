#include "platform/core/Random.h"

namespace pa {

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Unsigned span so that [INT_MIN, INT_MAX) does not overflow.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) +
                            static_cast<std::int64_t>(below(span)));
}

float Random::range(float min, float max) {
    // 24 random bits over (2^24 - 1) reach both ends exactly.
    constexpr std::uint32_t kSteps = (1u << 24) - 1u;
    const double t = static_cast<double>(below(kSteps + 1u)) / kSteps;
    return static_cast<float>(min + (static_cast<double>(max) - min) * t);
}

std::uint64_t Random::below(std::uint64_t span) {
    // Lemire's nearly divisionless mapping: the high half of draw * span, redrawn while the
    // low half falls in the few values that would favour some results. This is what
    // libstdc++'s uniform_int_distribution does on a 64-bit engine, so seeds and recorded
    // sessions kept their draws; written here because libc++ (the web build) maps otherwise.
    // (__extension__: a 128-bit integer is GCC's and clang's, wasm32 included.)
    __extension__ typedef unsigned __int128 Wide;
    Wide product = static_cast<Wide>(engine_()) * span;
    auto low = static_cast<std::uint64_t>(product);
    if (low < span) {
        const std::uint64_t threshold = (0 - span) % span;
        while (low < threshold) {
            product = static_cast<Wide>(engine_()) * span;
            low = static_cast<std::uint64_t>(product);
        }
    }
    return static_cast<std::uint64_t>(product >> 64);
}

}  // namespace pa
