// Module-private. The contact bookkeeping of the 3D world: which pairs overlap, which of
// them are frozen (both sides at rest, so no step looks at them), and what begins,
// stays and ends in a step. Knows object ids only, nothing of Bullet.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

namespace pa::physics_detail {

using PairKey = std::uint64_t;

// The key of an unordered pair: the lower id in the high half, so keys sort by pair.
inline PairKey pairKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (PairKey{a} << 32) | b;
}
inline std::uint32_t pairLow(PairKey k) {
    return static_cast<std::uint32_t>(k >> 32);
}
inline std::uint32_t pairHigh(PairKey k) {
    return static_cast<std::uint32_t>(k & 0xffffffffu);
}

class PairTracker {
public:
    // One step. `touching`: the pairs found overlapping, sorted, no repeats. A pair seen
    // last step (or re-opened by reopenPairsOf) and not touching now ends if `simulated`
    // says either side took part in this step; otherwise both sides are at rest and the
    // pair is kept frozen. Fills `begins` and `ends`, sorted; the stays are `touching`.
    void update(const std::vector<PairKey>& touching,
                const std::function<bool(std::uint32_t)>& simulated, std::vector<PairKey>& begins,
                std::vector<PairKey>& ends);

    // Calls `f(partner)` for every object `id` is recorded as overlapping.
    void forEachPartner(std::uint32_t id, const std::function<void(std::uint32_t)>& f);
    // Forgets every pair of `id` without a report, calling `f(partner)` for each.
    void forget(std::uint32_t id, const std::function<void(std::uint32_t)>& f);
    // The pairs of `id` are checked again at the next update (it woke from rest).
    void reopenPairsOf(std::uint32_t id);

    bool contains(PairKey k) const { return pairs_.count(k) != 0; }

private:
    void link(std::uint32_t id, std::uint32_t partner);
    // Drops partners whose pair is gone (forgotten from the other side) and repeats.
    void compact(std::uint32_t id);

    struct Partners {
        std::vector<std::uint32_t> ids;
        std::size_t sizeAtCompact = 0;
    };

    std::unordered_set<PairKey> pairs_;
    std::vector<Partners> partners_;
    // Pairs touching at the last step, sorted.
    std::vector<PairKey> live_;
    std::vector<PairKey> reopened_;
    std::vector<PairKey> candidates_;
};

}  // namespace pa::physics_detail
