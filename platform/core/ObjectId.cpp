/*
 * Numbers component types and recycles object slots through a free list, moving a slot's
 * generation on at release.
 */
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

ObjectId acquireObjectSlot(GameObject* object) {
    std::uint32_t index;
    if (!gFreeObjectSlots.empty()) {
        index = gFreeObjectSlots.back();
        gFreeObjectSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(gObjectSlots.size());
        gObjectSlots.emplace_back();
    }
    // Bound after the append, which may move the table.
    ObjectSlot& s = gObjectSlots[index];
    s.object = object;
    return ObjectId{index, s.generation};
}

void releaseObjectSlot(ObjectId id) {
    if (id.index == 0 || id.index >= gObjectSlots.size()) return;
    ObjectSlot& s = gObjectSlots[id.index];
    // A repeated release stops here; otherwise the slot would be listed free twice and serve two
    // objects.
    if (s.generation != id.generation) return;
    s.object = nullptr;
    // Generation 0 is never handed out, so a wrapped counter cannot revive a zero id.
    if (++s.generation == 0) s.generation = 1;
    gFreeObjectSlots.push_back(id.index);
}

}  // namespace detail

}  // namespace pa
