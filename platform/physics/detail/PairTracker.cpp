#include "platform/physics/detail/PairTracker.h"

#include <algorithm>

namespace pa::physics_detail {

void PairTracker::update(const std::vector<PairKey>& touching,
                         const std::function<bool(std::uint32_t)>& simulated,
                         std::vector<PairKey>& begins, std::vector<PairKey>& ends) {
    begins.clear();
    ends.clear();
    candidates_.swap(live_);
    // live_ is sorted and unique already: only pairs re-opened call for a sort.
    if (!reopened_.empty()) {
        candidates_.insert(candidates_.end(), reopened_.begin(), reopened_.end());
        reopened_.clear();
        std::sort(candidates_.begin(), candidates_.end());
        candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());
    }

    // A pair touching at the last update is still recorded unless a side was forgotten
    // since: most pairs are found so, walking the sorted lists side by side, without a
    // look into either side's links (a walker in a heap keeps thousands of pairs). Any
    // other recorded pair is frozen, which only ids marked so can hold.
    std::sort(forgotten_.begin(), forgotten_.end());
    auto wasForgotten = [&](std::uint32_t id) {
        return std::binary_search(forgotten_.begin(), forgotten_.end(), id);
    };
    auto c = candidates_.begin();
    for (PairKey k : touching) {
        while (c != candidates_.end() && *c < k)
            ++c;
        const bool recorded =
            c != candidates_.end() && *c == k &&
            (forgotten_.empty() || (!wasForgotten(pairLow(k)) && !wasForgotten(pairHigh(k))));
        if (recorded) continue;
        if ((mayHoldFrozen(pairLow(k)) || mayHoldFrozen(pairHigh(k))) && contains(k)) continue;
        begins.push_back(k);
        link(pairLow(k), pairHigh(k));
    }
    forgotten_.clear();

    // Both lists are sorted: walk them side by side.
    auto t = touching.begin();
    for (PairKey c : candidates_) {
        while (t != touching.end() && *t < c)
            ++t;
        if (t != touching.end() && *t == c) continue;
        const auto [slot, inHigh] = find(pairLow(c), pairHigh(c));
        // Forgotten since (one side was hidden).
        if (slot == kNone) continue;
        if (simulated(pairLow(c)) || simulated(pairHigh(c))) {
            ends.push_back(c);
            unlink(inHigh ? pairHigh(c) : pairLow(c), slot);
        } else {
            markFrozen(pairLow(c));
            markFrozen(pairHigh(c));
        }
    }

    live_.assign(touching.begin(), touching.end());
    candidates_.clear();
}

std::pair<std::uint32_t, bool> PairTracker::find(std::uint32_t a, std::uint32_t b) const {
    if (a >= idsHeld() || b >= idsHeld()) return {kNone, false};
    const Links& la = linksOf(a);
    const Links& lb = linksOf(b);
    const bool fromB = lb.count < la.count;
    const Links& list = fromB ? lb : la;
    const std::uint32_t other = fromB ? a : b;
    for (std::uint32_t i = 0; i < list.count; ++i)
        if (list[i].partner == other) return {i, fromB};
    return {kNone, false};
}

void PairTracker::link(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t most = std::max(a, b);
    while (most >= idsHeld())
        blocks_.push_back(std::make_unique<Links[]>(kBlock));
    Links& la = linksOf(a);
    Links& lb = linksOf(b);
    la.push({b, lb.count});
    lb.push({a, la.count - 1});
    ++count_;
}

void PairTracker::unlink(std::uint32_t id, std::uint32_t slot) {
    const Link l = linksOf(id)[slot];
    removeSlot(l.partner, l.back);
    removeSlot(id, slot);
    --count_;
}

void PairTracker::removeSlot(std::uint32_t id, std::uint32_t slot) {
    Links& list = linksOf(id);
    if (slot + 1 != list.count) {
        list[slot] = list[list.count - 1];
        // The moved link's other side must learn its new place.
        linksOf(list[slot].partner)[list[slot].back].back = slot;
    }
    list.pop();
    if (list.count == 0 && id < mayHoldFrozen_.size()) mayHoldFrozen_[id] = false;
}

void PairTracker::markFrozen(std::uint32_t id) {
    if (id >= mayHoldFrozen_.size()) mayHoldFrozen_.resize(id + 1, false);
    mayHoldFrozen_[id] = true;
}

void PairTracker::forget(std::uint32_t id) {
    if (id >= idsHeld()) return;
    Links& list = linksOf(id);
    if (list.count > 0) forgotten_.push_back(id);
    while (list.count > 0)
        unlink(id, list.count - 1);
}

void PairTracker::reopenPairsOf(std::uint32_t id) {
    if (id >= idsHeld()) return;
    const Links& list = linksOf(id);
    for (std::uint32_t i = 0; i < list.count; ++i)
        reopened_.push_back(pairKey(id, list[i].partner));
}

}  // namespace pa::physics_detail
