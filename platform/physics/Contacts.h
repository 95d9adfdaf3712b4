// Contact reports of the physics worlds, handed by the engine to both objects' scripts.
#pragma once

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

}  // namespace pa
