#include "platform/core/ObjectId.h"

#include <atomic>

#include "platform/core/Component.h"

namespace pa {

int nextComponentTypeId() {
    // Counts from 0 in call order; GameObject's bit mask covers only numbers below 64.
    static std::atomic<int> next{0};
    return next++;
}

namespace detail {

ObjectId ObjectSlots::acquire(GameObject* object) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    ObjectSlot& s = slots_[index];
    s.object = object;
    return ObjectId{index, s.generation};
}

void ObjectSlots::release(ObjectId id) {
    if (id.index == 0 || id.index >= slots_.size()) return;
    ObjectSlot& s = slots_[id.index];
    if (s.generation != id.generation) return;
    s.object = nullptr;
    // Generation 0 is never handed out, so a wrapped counter cannot revive a zero id.
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(id.index);
}

}  // namespace detail

}  // namespace pa
