// Particle bursts as mesh instances: a burst's particles fly out of their object's
// position, fall a little and shrink away over the effect's duration.
#pragma once

#include <vector>

#include "app/render/SceneView.h"

namespace pa {
class ParticleEffect;
}

namespace app {

// Appends the particles of `effect` alive at scaled time `now` (none before its first
// burst or after its duration) as small emissive boxes around `origin`. `size` is the
// edge of a fresh particle in world units. Each particle keeps its direction from burst
// to burst, so a burst looks the same every time.
void addParticles(const pa::ParticleEffect& effect, pa::Vec3 origin, float size, double now,
                  std::vector<MeshInstance>& out);

}  // namespace app
