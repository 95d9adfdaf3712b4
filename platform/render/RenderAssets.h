// Render assets that scene files declare under "assets" and scripts reference: materials
// and animation controllers. Plain descriptions; drawing them is the player's job.
#pragma once

#include <string>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"

namespace pa {

// "materials": {"red": {"color": [1, 0, 0], "emissive": false}}
struct Material : Asset {
    // Linear RGBA in [0, 1].
    Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    // Emissive materials ignore lighting (glowing pickups, effects).
    bool emissive = false;
};

// An animation controller: a named pose set (walk, idle, punch, dance, lost).
// "animations": {"walk": {"pose": "walk"}}; the pose defaults to the name.
struct AnimController : Asset {
    // The procedural pose the player draws: one of walk, idle, punch, dance, lost.
    std::string pose;
};

}  // namespace pa
