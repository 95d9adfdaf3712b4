// Module-private. The contact bookkeeping of the 3D world for the pairs somebody hears:
// which pairs overlap, which of them are frozen (both sides at rest, so no step looks at
// them), and what begins, stays and ends in a step. Knows object ids only, nothing of
// Bullet. The pairs touching at the last step are one sorted list, held against the next
// step's by walking the two side by side: a walker in a heap begins and ends hundreds of
// pairs a step, and none of them costs a look-up by id. Only frozen pairs are kept by id,
// for the wake and the hide that must find them. Nothing only grows: a pair goes when it
// ends or when a side is forgotten.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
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
    // One step. `touching`: the heard pairs found overlapping, sorted, no repeats. A pair
    // seen last step (or re-opened by reopenPairsOf) and not touching now ends if
    // `simulated` says either side took part in this step; otherwise both sides are at
    // rest and the pair is kept frozen. Fills `begins` and `ends`, sorted; the stays are
    // `touching`.
    void update(const std::vector<PairKey>& touching,
                const std::function<bool(std::uint32_t)>& simulated, std::vector<PairKey>& begins,
                std::vector<PairKey>& ends);

    // Forgets every pair of `id` without a report.
    void forget(std::uint32_t id);
    // The frozen pairs of `id` are checked again at the next update (it woke from rest).
    void reopenPairsOf(std::uint32_t id);

    // Pairs recorded, live or frozen. A pass over the live ones when ids were forgotten
    // since the last update.
    std::size_t size() const;

private:
    static constexpr std::uint32_t kNone = 0xffffffffu;

    // One side of a frozen pair: the partner, and where the partner keeps the other side.
    struct Link {
        std::uint32_t partner;
        std::uint32_t back;
    };
    // One id's links, the first kept in place: most ids have one frozen partner at most,
    // so a look at them is one read.
    struct Links {
        std::uint32_t count = 0;
        Link first{};
        std::vector<Link> more;

        Link& operator[](std::uint32_t i) { return i == 0 ? first : more[i - 1]; }
        const Link& operator[](std::uint32_t i) const { return i == 0 ? first : more[i - 1]; }
        void push(Link l) {
            if (count++ == 0)
                first = l;
            else
                more.push_back(l);
        }
        void pop() {
            if (--count > 0) more.pop_back();
        }
    };
    // Links by object id, in blocks of kBlock ids that stay where they are as the ids of a
    // long session grow (a scene that spawns bodies for hours), so growing never moves the
    // lists.
    static constexpr std::uint32_t kBlockBits = 12;
    static constexpr std::uint32_t kBlock = 1u << kBlockBits;
    std::uint32_t idsHeld() const {
        return static_cast<std::uint32_t>(blocks_.size()) << kBlockBits;
    }
    Links& linksOf(std::uint32_t id) { return blocks_[id >> kBlockBits][id & (kBlock - 1)]; }
    const Links& linksOf(std::uint32_t id) const {
        return blocks_[id >> kBlockBits][id & (kBlock - 1)];
    }

    // Whether the pair is frozen. Only ids marked (see mayHoldFrozen) are looked up.
    bool isFrozen(PairKey k) const;
    // The frozen pair goes live again (touching without a wake between).
    void thaw(PairKey k);
    void freeze(PairKey k);
    // The index of b in a's links, or kNone; the shorter list of the two is searched,
    // so a body that many others froze against costs nothing extra. `second` is true when
    // the index is into b's links instead (of a).
    std::pair<std::uint32_t, bool> find(std::uint32_t a, std::uint32_t b) const;
    // Removes the link at `slot` of `id`, and its other side.
    void unlink(std::uint32_t id, std::uint32_t slot);
    void removeSlot(std::uint32_t id, std::uint32_t slot);
    // Whether `id` may hold a frozen pair: set as one of its pairs freezes, cleared when
    // its links run out, so a touch between two ids without the mark needs no look into
    // their links.
    bool mayHoldFrozen(std::uint32_t id) const {
        return id < mayHoldFrozen_.size() && mayHoldFrozen_[id];
    }
    // Whether a side of the pair was forgotten since the last update (forgotten_ sorted).
    bool sideForgotten(PairKey k) const;

    std::vector<std::unique_ptr<Links[]>> blocks_;
    std::vector<bool> mayHoldFrozen_;
    std::size_t frozen_ = 0;
    // Pairs touching at the last update, sorted: the live pairs, but for those of ids
    // forgotten since.
    std::vector<PairKey> live_;
    // Frozen pairs re-opened since the last update, no longer kept by id.
    std::vector<PairKey> reopened_;
    std::vector<PairKey> candidates_;
    // Ids forgotten since the last update.
    std::vector<std::uint32_t> forgotten_;
};

}  // namespace pa::physics_detail
