// Named timers of scripts: a delayed call, or a repeating call (first delay, then every
// interval), until cancelled by name. Each fires at the first frame whose time is at or
// after its due time; due timers run in due-time order, ties in request order.
//
// A timer holds its script's object by id: if the object were gone it would not fire.
// Each script's timers are chained together, so cancelling costs the timers of that
// script, not every timer of the scene.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/ObjectId.h"

namespace pa {

class Script;
struct MethodInfo;

class TimerQueue {
public:
    // `interval` <= 0 makes a one-shot call.
    void add(Script& target, const MethodInfo& method, double due, double interval);
    // Cancels every pending call of `method` on `target`, also one being fired this frame.
    void cancel(Script& target, const MethodInfo& method);
    // Calls everything due at `now`. A repeating call fires at most once per frame.
    void fireDue(double now);
    void clear();
    std::size_t pending() const { return live_; }

    // Calls `visit(id)` with the object of every pending call's target script.
    template <class F>
    void forEachTargetObject(F&& visit) const {
        for (const Slot& s : slots_)
            if (s.live) visit(s.object);
    }

private:
    static constexpr std::uint32_t kNone = 0xffffffffu;
    struct Slot {
        ObjectId object;
        Script* target = nullptr;
        const MethodInfo* method = nullptr;
        double interval = 0.0;
        bool live = false;
        // The target script's other pending calls.
        std::uint32_t prev = kNone;
        std::uint32_t next = kNone;
    };
    struct Entry {
        double due;
        std::uint64_t seq;
        std::uint32_t slot;
    };
    static bool later(const Entry& a, const Entry& b);
    void push(double due, std::uint32_t slot);
    // Ends a live call: out of its script's chain, no longer pending.
    void end(std::uint32_t slot);

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Entry> heap_;
    std::vector<Entry> firing_;
    std::uint64_t nextSeq_ = 0;
    std::size_t live_ = 0;
};

}  // namespace pa
