/*
 * Keeps delayed and repeating script calls in a heap ordered by due time, with each call's data in
 * a reusable slot. Cancelling only marks a slot dead; its number returns to the free list when
 * fireDue meets its heap entry, so an old entry cannot reach a newer timer. Slots of one script
 * are also linked by index, starting at the script's timerHead_.
 */
#include "platform/core/Timers.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/ScriptRegistry.h"

namespace pa {

// The standard heap functions keep the greatest element in front, so ordering by "later" puts the
// earliest due entry there.
bool TimerQueue::later(const Entry& a, const Entry& b) {
    if (a.due != b.due) return a.due > b.due;
    return a.seq > b.seq;
}

void TimerQueue::push(double due, std::uint32_t slot) {
    heap_.push_back({due, nextSeq_++, slot});
    std::push_heap(heap_.begin(), heap_.end(), later);
}

void TimerQueue::add(Script& target, const MethodInfo& method, double due, double interval) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[slot];
    s = Slot{target.object().handle(), &target, &method, interval, true, kNone, target.timerHead_};
    if (s.next != kNone) slots_[s.next].prev = slot;
    target.timerHead_ = slot;
    ++live_;
    push(due, slot);
}

void TimerQueue::end(std::uint32_t slot) {
    Slot& s = slots_[slot];
    if (!s.live) return;
    s.live = false;
    --live_;
    // A gone script's chain goes with it; only a live one is mended.
    if (!detail::resolve(s.object)) return;
    if (s.prev != kNone)
        slots_[s.prev].next = s.next;
    else
        s.target->timerHead_ = s.next;
    if (s.next != kNone) slots_[s.next].prev = s.prev;
    s.prev = s.next = kNone;
}

void TimerQueue::cancel(Script& target, const MethodInfo& method) {
    for (std::uint32_t i = target.timerHead_; i != kNone;) {
        // Read before end(), which resets the slot's links.
        const std::uint32_t next = slots_[i].next;
        if (slots_[i].method == &method) end(i);
        i = next;
    }
}

void TimerQueue::fireDue(double now) {
    // Take everything due first, so that a call requested while firing waits a frame.
    firing_.clear();
    while (!heap_.empty() && heap_.front().due <= now) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        firing_.push_back(heap_.back());
        heap_.pop_back();
    }
    for (std::size_t i = 0; i < firing_.size(); ++i) {
        const Entry e = firing_[i];
        Slot& s = slots_[e.slot];
        if (s.live && !detail::resolve(s.object)) end(e.slot);
        if (!s.live) {
            freeSlots_.push_back(e.slot);
            continue;
        }
        s.method->call(*s.target);
        // The call may have cancelled itself; `slots_` may also have grown.
        Slot& after = slots_[e.slot];
        if (after.live && after.interval > 0.0) {
            // Counts from the due time, not from `now`, so lateness does not add up: due 1.0,
            // interval 0.5, fired at 2.2, is next due at 1.5 and fires again next frame.
            push(e.due + after.interval, e.slot);
        } else {
            end(e.slot);
            freeSlots_.push_back(e.slot);
        }
    }
    firing_.clear();
}

void TimerQueue::clear() {
    // Surviving scripts must not keep an index into the emptied slots.
    for (Slot& s : slots_)
        if (s.live && detail::resolve(s.object)) s.target->timerHead_ = kNone;
    slots_.clear();
    freeSlots_.clear();
    heap_.clear();
    firing_.clear();
    live_ = 0;
}

}  // namespace pa
