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
    if (a >= links_.size() || b >= links_.size()) return {kNone, false};
    const bool fromB = links_[b].size() < links_[a].size();
    const std::vector<Link>& list = links_[fromB ? b : a];
    const std::uint32_t other = fromB ? a : b;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].partner == other) return {static_cast<std::uint32_t>(i), fromB};
    return {kNone, false};
}

void PairTracker::link(std::uint32_t a, std::uint32_t b) {
    const std::size_t most = std::max(a, b);
    if (most >= links_.size()) links_.resize(most + 1);
    std::vector<Link>& la = links_[a];
    std::vector<Link>& lb = links_[b];
    la.push_back({b, static_cast<std::uint32_t>(lb.size())});
    lb.push_back({a, static_cast<std::uint32_t>(la.size() - 1)});
    ++count_;
}

void PairTracker::unlink(std::uint32_t id, std::uint32_t slot) {
    const Link l = links_[id][slot];
    removeSlot(l.partner, l.back);
    removeSlot(id, slot);
    --count_;
}

void PairTracker::removeSlot(std::uint32_t id, std::uint32_t slot) {
    std::vector<Link>& list = links_[id];
    if (slot + 1 != list.size()) {
        list[slot] = list.back();
        // The moved link's other side must learn its new place.
        links_[list[slot].partner][list[slot].back].back = slot;
    }
    list.pop_back();
    if (list.empty() && id < mayHoldFrozen_.size()) mayHoldFrozen_[id] = false;
}

void PairTracker::markFrozen(std::uint32_t id) {
    if (id >= mayHoldFrozen_.size()) mayHoldFrozen_.resize(id + 1, false);
    mayHoldFrozen_[id] = true;
}

void PairTracker::forget(std::uint32_t id) {
    if (id >= links_.size()) return;
    if (!links_[id].empty()) forgotten_.push_back(id);
    while (!links_[id].empty())
        unlink(id, static_cast<std::uint32_t>(links_[id].size() - 1));
}

void PairTracker::reopenPairsOf(std::uint32_t id) {
    if (id >= links_.size()) return;
    for (const Link& l : links_[id])
        reopened_.push_back(pairKey(id, l.partner));
}

}  // namespace pa::physics_detail
