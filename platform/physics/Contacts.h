// Contact reports of the physics worlds, handed by the engine to both objects' scripts, and
// the 3D world's counts of its contact bookkeeping.
#pragma once

#include <cstddef>

namespace pa {

class GameObject;

enum class ContactKind {
    // 3D: the pair started overlapping this step.
    Begin,
    // 3D: the pair overlaps this step (also on the step of its Begin). Reported only when
    // a script on either side overrides onContactStay: a walker wading through thousands
    // of pickups hears their begins alone.
    Stay,
    // 3D: the pair stopped overlapping this step.
    End,
    // 2D: a pair with a trigger overlaps this step.
    Stay2D,
    // 2D: two solid colliders started touching this step.
    CollisionBegin2D,
};

// `a` is the object created first (the lower id), `b` the other one.
struct ContactEvent {
    ContactKind kind;
    GameObject* a;
    GameObject* b;
};

// What the world keeps and what its last step cost, for tools, tests and benchmarks.
struct Physics3DCounts {
    // Pairs in the contact bookkeeping, touching or frozen at rest.
    std::size_t trackedPairs = 0;
    // Pairs of broadphase boxes met in the last step (each with a mover on one side).
    std::size_t broadphasePairs = 0;
    // Pairs whose shapes were tested, in the last step and in the shows, hides and moves
    // before it.
    std::size_t pairTests = 0;
};

}  // namespace pa
