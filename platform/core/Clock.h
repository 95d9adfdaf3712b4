// Game time. The engine advances it once per frame; scripts read it through Script.
#pragma once

#include <cstdint>

namespace pa {

struct Clock {
    // Scaled seconds since the engine started; timers are due against it.
    double time = 0.0;
    // Real seconds since the engine started (each frame capped like frame time), for
    // effects that play on while the game is frozen (a win burst at time scale 0).
    double realTime = 0.0;
    // Scaled seconds of the current frame. [Limit: 0 .. kMaxFrameTime]
    float frameTime = 0.0f;
    // Global speed factor; outlives scene loads. [Limit: >= 0]
    float timeScale = 1.0f;
    // True while physics hooks run: frame time reads as the fixed step then.
    bool inPhysicsStep = false;
    // Frames run since the engine started.
    std::uint64_t frame = 0;
};

}  // namespace pa
