// The game's one random generator. Seedable, so that console runs repeat exactly.
#pragma once

#include <cstdint>

#include "platform/core/Owned.h"

namespace pa {

// The 64-bit Mersenne Twister (std::mt19937_64), kept behind the class so that game code
// need not compile <random>.
class Random {
public:
    explicit Random(std::uint64_t seed = 1);
    ~Random();
    void seed(std::uint64_t seed);

    // Uniform integer in [min, max); min when the range is empty.
    int range(int min, int max);
    // Uniform float in [min, max], both ends included.
    float range(float min, float max);

    // The next 64 bits of the sequence.
    std::uint64_t next();

private:
    struct Generator;
    Owned<Generator> generator_;
};

}  // namespace pa
