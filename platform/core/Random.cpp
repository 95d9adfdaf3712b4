#include "platform/core/Random.h"

namespace pa {

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Unsigned span so that [INT_MIN, INT_MAX) does not overflow.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    std::uniform_int_distribution<std::uint64_t> dist(0, span - 1);
    return static_cast<int>(static_cast<std::int64_t>(min) +
                            static_cast<std::int64_t>(dist(engine_)));
}

float Random::range(float min, float max) {
    // 24 random bits over (2^24 - 1) reach both ends exactly.
    constexpr std::uint32_t kSteps = (1u << 24) - 1u;
    std::uniform_int_distribution<std::uint32_t> dist(0, kSteps);
    double t = static_cast<double>(dist(engine_)) / kSteps;
    return static_cast<float>(min + (static_cast<double>(max) - min) * t);
}

}  // namespace pa
