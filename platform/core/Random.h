// The game's one random generator. Seedable, so that console runs repeat exactly.
#pragma once

#include <cstdint>
#include <random>

namespace pa {

// The 64-bit Mersenne Twister (std::mt19937_64) with the game's two ranges. The engine's
// sequence is fixed by the standard; the mapping onto a range is our own, so that a session
// recorded on the web replays on the desktop.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t seed) { engine_.seed(seed); }

    // Uniform integer in [min, max); min when the range is empty.
    int range(int min, int max);
    // Uniform float in [min, max], both ends included.
    float range(float min, float max);

    // The next 64 bits of the sequence.
    std::uint64_t next() { return engine_(); }

private:
    // Uniform in [0, span), span >= 1: the same draws on every standard library.
    std::uint64_t below(std::uint64_t span);

    std::mt19937_64 engine_;
};

}  // namespace pa
