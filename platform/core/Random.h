// The game's one random generator. Seedable, so that console runs repeat exactly.
#pragma once

#include <cstdint>
#include <random>

namespace pa {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { this->seed(seed); }
    void seed(std::uint64_t seed) { engine_.seed(seed); }

    // Uniform integer in [min, max); min when the range is empty.
    int range(int min, int max);
    // Uniform float in [min, max], both ends included.
    float range(float min, float max);

private:
    std::mt19937_64 engine_;
};

}  // namespace pa
