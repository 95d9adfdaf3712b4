#include "platform/physics/detail/PairTracker.h"

#include <algorithm>

namespace pa::physics_detail {

void PairTracker::update(const std::vector<PairKey>& touching,
                         const std::function<bool(std::uint32_t)>& simulated,
                         std::vector<PairKey>& begins, std::vector<PairKey>& ends) {
    begins.clear();
    ends.clear();
    candidates_.swap(live_);
    candidates_.insert(candidates_.end(), reopened_.begin(), reopened_.end());
    reopened_.clear();
    if (!candidates_.empty()) {
        std::sort(candidates_.begin(), candidates_.end());
        candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());
    }

    for (PairKey k : touching) {
        if (!pairs_.insert(k).second) continue;
        begins.push_back(k);
        link(pairLow(k), pairHigh(k));
        link(pairHigh(k), pairLow(k));
    }

    // Both lists are sorted: walk them side by side.
    auto t = touching.begin();
    for (PairKey c : candidates_) {
        while (t != touching.end() && *t < c)
            ++t;
        if (t != touching.end() && *t == c) continue;
        // Forgotten since (one side was hidden).
        if (pairs_.count(c) == 0) continue;
        if (simulated(pairLow(c)) || simulated(pairHigh(c))) {
            ends.push_back(c);
            pairs_.erase(c);
        }
    }

    live_.assign(touching.begin(), touching.end());
    candidates_.clear();
}

void PairTracker::link(std::uint32_t id, std::uint32_t partner) {
    if (id >= partners_.size()) partners_.resize(static_cast<std::size_t>(id) + 1);
    Partners& p = partners_[id];
    p.ids.push_back(partner);
    // Ended pairs leave their entries behind; sweep them out now and then so a list that
    // keeps gaining partners (the ground under falling apples) stays proportional to its
    // real pairs.
    if (p.ids.size() > 2 * std::max<std::size_t>(p.sizeAtCompact, 8)) compact(id);
}

void PairTracker::compact(std::uint32_t id) {
    Partners& p = partners_[id];
    std::sort(p.ids.begin(), p.ids.end());
    p.ids.erase(std::unique(p.ids.begin(), p.ids.end()), p.ids.end());
    p.ids.erase(std::remove_if(p.ids.begin(), p.ids.end(),
                               [&](std::uint32_t other) { return !contains(pairKey(id, other)); }),
                p.ids.end());
    p.sizeAtCompact = p.ids.size();
}

void PairTracker::forEachPartner(std::uint32_t id, const std::function<void(std::uint32_t)>& f) {
    if (id >= partners_.size()) return;
    compact(id);
    // Copy: `f` may wake objects, which re-opens pairs but never links new ones.
    std::vector<std::uint32_t> ids = partners_[id].ids;
    for (std::uint32_t other : ids)
        f(other);
}

void PairTracker::forget(std::uint32_t id, const std::function<void(std::uint32_t)>& f) {
    if (id >= partners_.size()) return;
    std::vector<std::uint32_t> ids;
    ids.swap(partners_[id].ids);
    partners_[id].sizeAtCompact = 0;
    for (std::uint32_t other : ids)
        if (pairs_.erase(pairKey(id, other)) != 0) f(other);
}

void PairTracker::reopenPairsOf(std::uint32_t id) {
    if (id >= partners_.size()) return;
    for (std::uint32_t other : partners_[id].ids) {
        PairKey k = pairKey(id, other);
        if (contains(k)) reopened_.push_back(k);
    }
}

}  // namespace pa::physics_detail
