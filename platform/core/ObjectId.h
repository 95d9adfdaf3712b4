// Generation-checked ids of scene objects. Every object, in a scene or in a template, holds
// a slot of one process-wide table for its lifetime; an id names the slot and the
// generation it was handed out with. When the object goes (its scene unloads, or the
// engine reclaims it) the slot's generation moves on, so every id of the old object reads
// as none from then on, and the slot serves a later object. Index 0 is never handed out:
// the zero id is none. Game thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pa {

class GameObject;

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool isNone() const { return index == 0; }
    friend bool operator==(ObjectId a, ObjectId b) {
        return a.index == b.index && a.generation == b.generation;
    }
};

// Called with the objects a field or a component refers to, a run of ids at a time, so
// that a long list costs one call per run (an id may be none or have gone).
using ObjectVisitor = void (*)(void* context, const ObjectId* targets, std::size_t count);

namespace detail {

struct ObjectSlot {
    GameObject* object = nullptr;
    std::uint32_t generation = 1;
};

// Slot 0 stands for none and stays empty.
inline std::vector<ObjectSlot> gObjectSlots(1);
inline std::vector<std::uint32_t> gFreeObjectSlots;

// The live object `id` names, or nullptr for none and for an object that has gone.
inline GameObject* resolve(ObjectId id) {
    if (id.index == 0 || id.index >= gObjectSlots.size()) return nullptr;
    const ObjectSlot& s = gObjectSlots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

// Hands out a slot for `object` (the most recently freed first).
ObjectId acquireObjectSlot(GameObject* object);
// Ends the id: the slot's generation moves on and the slot is free for reuse.
void releaseObjectSlot(ObjectId id);

}  // namespace detail

}  // namespace pa
