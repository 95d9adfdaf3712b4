// Module-private. Motion of dynamic bodies: gravity, then pushes out of solid colliders.
// Works on positions and velocities of shape centres; bodies do not spin.
#pragma once

#include <vector>

#include "platform/physics/detail/Entry3D.h"

namespace pa::physics_detail {

// Falls for `dt` seconds: velocity, then position.
void integrate(Entry3D& body, float dt);

// Gathers into each awake dynamic body's `push` what takes it out of the solid
// colliders it overlaps, and takes the approaching speed (and some sliding, by friction)
// out of its velocity. `touches` sorted by pair, so the result does not depend on the
// order Bullet found them in.
void resolve(const std::vector<Touch>& touches);
// Room for resolve() to take this many touches, written now (see reserveWritten).
void reserveSolverRows(std::size_t touches);

}  // namespace pa::physics_detail
