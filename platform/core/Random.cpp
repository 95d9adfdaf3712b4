/*
 * Every draw, whole number or fraction, advances the one engine held in Generator, so a seed
 * repeats a run only when the calls come in the same order.
 */
#include "platform/core/Random.h"

#include <random>

namespace pa {

struct Random::Generator {
    std::mt19937_64 engine;
};

Random::Random(std::uint64_t seed) : generator_(makeOwned<Generator>()) {
    this->seed(seed);
}

Random::~Random() = default;

void Random::seed(std::uint64_t seed) {
    generator_->engine.seed(seed);
}

std::uint64_t Random::next() {
    return generator_->engine();
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Unsigned span so that [INT_MIN, INT_MAX) does not overflow.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Both bounds are inclusive, and the early return keeps span at least 1. For range(-2, 3) span
    // is 5, the draw is 0 to 4 and the result -2 to 2.
    std::uniform_int_distribution<std::uint64_t> dist(0, span - 1);
    return static_cast<int>(static_cast<std::int64_t>(min) +
                            static_cast<std::int64_t>(dist(generator_->engine)));
}

float Random::range(float min, float max) {
    // 24 random bits over (2^24 - 1) reach both ends exactly.
    constexpr std::uint32_t kSteps = (1u << 24) - 1u;
    std::uniform_int_distribution<std::uint32_t> dist(0, kSteps);
    double t = static_cast<double>(dist(generator_->engine)) / kSteps;
    return static_cast<float>(min + (static_cast<double>(max) - min) * t);
}

}  // namespace pa
