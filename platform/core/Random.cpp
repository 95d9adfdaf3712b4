#include "platform/core/Random.h"

#include <random>

namespace pa {

namespace {

// The 64-bit Mersenne Twister's parameters (as std::mt19937_64).
constexpr int kShift = 156;
constexpr std::uint64_t kTwist = 0xb5026f5aa96619e9ull;
constexpr std::uint64_t kUpperBits = ~std::uint64_t{0} << 31;
constexpr std::uint64_t kSeedFactor = 6364136223846793005ull;

// Lets the standard distributions draw from a Random.
struct Bits {
    using result_type = std::uint64_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return ~result_type{0}; }
    result_type operator()() { return random.next(); }
    Random& random;
};

}  // namespace

void Random::seed(std::uint64_t seed) {
    state_[0] = seed;
    for (int i = 1; i < kStateWords; ++i) {
        const std::uint64_t prev = state_[i - 1];
        state_[i] = kSeedFactor * (prev ^ (prev >> 62)) + static_cast<std::uint64_t>(i);
    }
    index_ = kStateWords;
}

void Random::twist() {
    for (int i = 0; i < kStateWords; ++i) {
        const std::uint64_t y =
            (state_[i] & kUpperBits) | (state_[(i + 1) % kStateWords] & ~kUpperBits);
        state_[i] = state_[(i + kShift) % kStateWords] ^ (y >> 1) ^ ((y & 1u) ? kTwist : 0u);
    }
    index_ = 0;
}

std::uint64_t Random::next() {
    if (index_ >= kStateWords) twist();
    std::uint64_t z = state_[index_++];
    z ^= (z >> 29) & 0x5555555555555555ull;
    z ^= (z << 17) & 0x71d67fffeda60000ull;
    z ^= (z << 37) & 0xfff7eee000000000ull;
    z ^= z >> 43;
    return z;
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Unsigned span so that [INT_MIN, INT_MAX) does not overflow.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    std::uniform_int_distribution<std::uint64_t> dist(0, span - 1);
    Bits bits{*this};
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(dist(bits)));
}

float Random::range(float min, float max) {
    // 24 random bits over (2^24 - 1) reach both ends exactly.
    constexpr std::uint32_t kSteps = (1u << 24) - 1u;
    std::uniform_int_distribution<std::uint32_t> dist(0, kSteps);
    Bits bits{*this};
    double t = static_cast<double>(dist(bits)) / kSteps;
    return static_cast<float>(min + (static_cast<double>(max) - min) * t);
}

}  // namespace pa
