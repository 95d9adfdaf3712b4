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
class Scene;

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

// The table of slots. Any code may read it; only objects take and end slots, and only the
// scene grows it ahead of need.
class ObjectSlots {
public:
    // The live object `id` names, or nullptr for none and for an object that has gone.
    static GameObject* resolve(ObjectId id) {
        if (id.index == 0 || id.index >= slots_.size()) return nullptr;
        const ObjectSlot& s = slots_[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    // One past the highest index handed out so far.
    static std::size_t size() { return slots_.size(); }
    // The slot of `index`, for a look ahead of time (a prefetch). [Limit: index < size()]
    static const ObjectSlot* slot(std::uint32_t index) { return &slots_[index]; }

private:
    friend class pa::GameObject;
    friend class pa::Scene;
    // Hands out a slot for `object` (the most recently freed first).
    static ObjectId acquire(GameObject* object);
    // Ends the id: the slot's generation moves on and the slot is free for reuse.
    static void release(ObjectId id);

    // Slot 0 stands for none and stays empty.
    static inline std::vector<ObjectSlot> slots_ = std::vector<ObjectSlot>(1);
    static inline std::vector<std::uint32_t> free_;
};

inline GameObject* resolve(ObjectId id) {
    return ObjectSlots::resolve(id);
}

}  // namespace detail

}  // namespace pa
