// Named timers of scripts: a delayed call, or a repeating call (first delay, then every
// interval), until cancelled by name. Each fires at the first frame whose time is at or
// after its due time; due timers run in due-time order, ties in request order.
#pragma once

#include <cstdint>
#include <vector>

namespace pa {

class Script;
struct MethodInfo;

class TimerQueue {
public:
    // `interval` <= 0 makes a one-shot call.
    void add(Script& target, const MethodInfo& method, double due, double interval);
    // Cancels every pending call of `method` on `target`, also one being fired this frame.
    void cancel(const Script& target, const MethodInfo& method);
    // Calls everything due at `now`. A repeating call fires at most once per frame.
    void fireDue(double now);
    void clear();
    std::size_t pending() const { return live_; }

private:
    struct Slot {
        Script* target = nullptr;
        const MethodInfo* method = nullptr;
        double interval = 0.0;
        bool live = false;
    };
    struct Entry {
        double due;
        std::uint64_t seq;
        std::uint32_t slot;
    };
    static bool later(const Entry& a, const Entry& b);
    void push(double due, std::uint32_t slot);

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Entry> heap_;
    std::vector<Entry> firing_;
    std::uint64_t nextSeq_ = 0;
    std::size_t live_ = 0;
};

}  // namespace pa
