/*
 * Compares the sorted pairs touching now with those of the last update in two forward walks, one
 * for begins and one for ends. A pair that stops touching while both sides rest leaves that list
 * and is linked under both of its ids. It comes back by touching again or through reopenPairsOf,
 * which makes it a candidate of the next update; forget drops it unreported. Each link holds the
 * index of its twin in the partner's list, so removal needs no search, but every move of a link
 * must correct that index.
 */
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
    // Both walks below ask sideForgotten, whose binary search needs this order.
    std::sort(forgotten_.begin(), forgotten_.end());

    // A touch among the candidates goes on; any other begins, unless it is a frozen pair
    // touching again.
    auto c = candidates_.begin();
    for (PairKey k : touching) {
        while (c != candidates_.end() && *c < k)
            ++c;
        // With a forgotten side the old pair does not count, so the same key touching now is
        // reported as a new begin.
        if (c != candidates_.end() && *c == k && !sideForgotten(k)) continue;
        // A thawed pair is no begin, since its end was never reported; it rejoins live_ with the
        // rest of `touching`.
        if ((mayHoldFrozen(pairLow(k)) || mayHoldFrozen(pairHigh(k))) && isFrozen(k)) {
            thaw(k);
            continue;
        }
        begins.push_back(k);
    }

    // A candidate no longer touching ends, or freezes when neither side took part.
    auto t = touching.begin();
    for (PairKey k : candidates_) {
        while (t != touching.end() && *t < k)
            ++t;
        if (t != touching.end() && *t == k) continue;
        if (sideForgotten(k)) continue;
        if (simulated(pairLow(k)) || simulated(pairHigh(k))) {
            ends.push_back(k);
        } else {
            freeze(k);
        }
    }

    forgotten_.clear();
    live_.assign(touching.begin(), touching.end());
    candidates_.clear();
}

std::size_t PairTracker::size() const {
    std::size_t live = live_.size() + reopened_.size();
    if (!forgotten_.empty()) {
        // forgotten_ is sorted at the next update only.
        std::vector<std::uint32_t> gone = forgotten_;
        std::sort(gone.begin(), gone.end());
        auto isGone = [&](std::uint32_t id) {
            return std::binary_search(gone.begin(), gone.end(), id);
        };
        // A pair with both sides gone is still subtracted once. Frozen pairs need no correction,
        // as forget unlinks them at once.
        for (const auto* list : {&live_, &reopened_})
            for (PairKey k : *list)
                live -= isGone(pairLow(k)) || isGone(pairHigh(k));
    }
    return live + frozen_;
}

bool PairTracker::sideForgotten(PairKey k) const {
    if (forgotten_.empty()) return false;
    return std::binary_search(forgotten_.begin(), forgotten_.end(), pairLow(k)) ||
           std::binary_search(forgotten_.begin(), forgotten_.end(), pairHigh(k));
}

bool PairTracker::isFrozen(PairKey k) const {
    return find(pairLow(k), pairHigh(k)).first != kNone;
}

void PairTracker::thaw(PairKey k) {
    const auto [slot, inHigh] = find(pairLow(k), pairHigh(k));
    unlink(inHigh ? pairHigh(k) : pairLow(k), slot);
}

void PairTracker::freeze(PairKey k) {
    const std::uint32_t a = pairLow(k);
    const std::uint32_t b = pairHigh(k);
    // b is the higher id, so room for b is room for a: with no blocks yet, b = 5000 adds two, for
    // 8192 ids.
    while (b >= idsHeld())
        blocks_.push_back(std::make_unique<Links[]>(kBlock));
    if (b >= mayHoldFrozen_.size()) mayHoldFrozen_.resize(b + 1, false);
    Links& la = linksOf(a);
    Links& lb = linksOf(b);
    // lb.count is read before b's push, so it is the slot b's link will take. With 2 links in a
    // and none in b, a's slot 2 gets back 0 and b's slot 0 gets back 2.
    la.push({b, lb.count});
    lb.push({a, la.count - 1});
    mayHoldFrozen_[a] = true;
    mayHoldFrozen_[b] = true;
    ++frozen_;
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

void PairTracker::unlink(std::uint32_t id, std::uint32_t slot) {
    const Link l = linksOf(id)[slot];
    removeSlot(l.partner, l.back);
    removeSlot(id, slot);
    --frozen_;
}

void PairTracker::removeSlot(std::uint32_t id, std::uint32_t slot) {
    Links& list = linksOf(id);
    // The last link fills the hole: removing slot 0 of 3 moves link 2 there.
    if (slot + 1 != list.count) {
        list[slot] = list[list.count - 1];
        // The moved link's other side must learn its new place.
        linksOf(list[slot].partner)[list[slot].back].back = slot;
    }
    list.pop();
    if (list.count == 0) mayHoldFrozen_[id] = false;
}

void PairTracker::forget(std::uint32_t id) {
    // Its live and re-opened pairs drop out at the next update.
    forgotten_.push_back(id);
    if (!mayHoldFrozen(id)) return;
    Links& list = linksOf(id);
    // Taking the last slot moves no other link of this list.
    while (list.count > 0)
        unlink(id, list.count - 1);
}

void PairTracker::reopenPairsOf(std::uint32_t id) {
    if (!mayHoldFrozen(id)) return;
    Links& list = linksOf(id);
    while (list.count > 0) {
        // The key is read before unlink destroys the link.
        reopened_.push_back(pairKey(id, list[list.count - 1].partner));
        unlink(id, list.count - 1);
    }
}

}  // namespace pa::physics_detail
