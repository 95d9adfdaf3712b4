// The game's one random generator. Seedable, so that console runs repeat exactly.
#pragma once

#include <cstdint>

namespace pa {

// Draws the 64-bit Mersenne Twister sequence (std::mt19937_64's, value for value), kept
// here so that game code need not compile <random>.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { this->seed(seed); }
    void seed(std::uint64_t seed);

    // Uniform integer in [min, max); min when the range is empty.
    int range(int min, int max);
    // Uniform float in [min, max], both ends included.
    float range(float min, float max);

    // The next 64 bits of the sequence.
    std::uint64_t next();

private:
    static constexpr int kStateWords = 312;
    std::uint64_t state_[kStateWords];
    // Next word of state_ to hand out; kStateWords when the block is used up.
    int index_ = kStateWords;

    void twist();
};

}  // namespace pa
