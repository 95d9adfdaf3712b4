// Module-private. The quiet still colliders (triggers at rest that no script hears: a
// pile of thousands of small trigger balls at rest) in square cells over the ground plane, each
// cell one array of boxes. A walker's query reads the few cells about its box straight through,
// where a tree over thousands of heaped leaves costs a cache miss a node; an insert is a push and a
// removal a swap. The grid is loose: a leaf sits in the one cell of its centre, and a query reads
// the cells within the level's reach around its box (the most any leaf placed in the level has
// reached from its centre, at most half a cell). A leaf wider than half a cell sits in a level of
// cells eight times as large (a zone, a fence), or past the last level in the wide list, which
// every query reads. Leaves are never paired with each other, only queried.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/core/GrowAhead.h"
#include "platform/physics/detail/AabbTree.h"

namespace pa::physics_detail {

class CellGrid {
public:
    // A leaf as the grid keeps it and as queries hand it back: everything a walker needs to
    // part most pairs, and to test a ball leaf outright, without reading the entry.
    struct Slot {
        Aabb box;
        // The shape's centre, and the radius about it that holds the shape (a ball's own
        // radius).
        Vec3 centre{0.0f};
        float reach = 0.0f;
        void* data = nullptr;
        // The entry's object id.
        std::uint32_t id = 0;
        // The grid's handle of the leaf.
        std::uint32_t leaf : 30 = 0;
        // The shape is a ball (a sphere collider): `centre` and `reach` are all of it.
        std::uint32_t ball : 1 = 0;
        // A body at rest (the others are static colliders).
        std::uint32_t resting : 1 = 0;
    };

    // Returns the leaf's handle; `slot.leaf` is set by the grid.
    int insert(const Slot& slot);
    void remove(int leaf);
    // Gives the leaf a new box, centre and reach; the rest of `slot` is ignored.
    void move(int leaf, const Slot& slot);

    int leafCount() const { return live_; }
    // Grows the table of places ahead of need (GrowAhead.h); returns whether it did.
    bool growAhead() { return pa::growAhead(places_); }
    // Leaves that are bodies at rest.
    int restingCount() const { return resting_; }

    // A segment (a point when `along` is zero) and the radius about it that a query reaches.
    struct SegmentReach {
        Vec3 from{0.0f};
        Vec3 along{0.0f};
        // One over along's squared length (0 for a point).
        float inverseLength2 = 0.0f;
        float radius = 0.0f;

        // False only when a ball of `ballRadius` at (x, y, z) is farther from the segment
        // than `radius` allows.
        bool mayTouch(float x, float y, float z, float ballRadius) const {
            const float dx = x - from.x;
            const float dy = y - from.y;
            const float dz = z - from.z;
            const float t = std::min(
                std::max((dx * along.x + dy * along.y + dz * along.z) * inverseLength2, 0.0f),
                1.0f);
            const float gx = dx - t * along.x;
            const float gy = dy - t * along.y;
            const float gz = dz - t * along.z;
            const float most = radius + ballRadius;
            return gx * gx + gy * gy + gz * gz <= most * most;
        }
        // mayTouch of kRun balls from (x, y, z, ballRadius)[0..kRun), as bit i of the
        // result: the same sums, four lanes at a time.
        std::uint32_t mayTouchRun(const float* x, const float* y, const float* z,
                                  const float* ballRadius) const;
    };

    // f(slot) for every leaf whose box meets `box` and whose ball (centre and reach) may
    // touch `near`, in no particular order.
    template <class F>
    void queryNear(const Aabb& box, const SegmentReach& near, F&& f) const;
    // f(data) for every leaf whose box meets `box`.
    template <class F>
    void query(const Aabb& box, F&& f) const;

private:
    // Side of a cell of each level in world units, each eight times the one before. The
    // first: a small ball (0.35 across) fits, and a walker's box over a pile reads about
    // two square units of it.
    static constexpr int kLevels = 4;
    static constexpr float kCellSide[kLevels] = {0.5f, 4.0f, 32.0f, 256.0f};

    // Where a leaf's slot is: its level and cell, or the wide list (level -1).
    struct Place {
        std::uint64_t cell = 0;
        int index = -1;
        int level = -1;
    };
    // The leaves of a cell (or of the wide list), and their balls (each slot's centre and
    // reach) again by coordinate: a walker's query over a heap tests the balls a run at a
    // time, in the processor's vector lanes, and reads the slot only of a ball in reach.
    struct Cell {
        std::vector<float> x, y, z, reach;
        std::vector<Slot> slots;

        void push(const Slot& s);
        // Takes out the leaf at `i`, moving the last one into its place.
        void swapOut(std::size_t i);
    };
    // Balls tested together.
    static constexpr std::size_t kRun = 16;
    using Cells = std::unordered_map<std::uint64_t, Cell>;

    static int cellOf(float coordinate, float side);
    static std::uint64_t key(int x, int z) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
               static_cast<std::uint32_t>(z);
    }
    void place(const Slot& slot);
    // Takes the leaf's slot out, moving the last slot of its array into its place.
    void unplace(int leaf);
    // Cells in use, counted by their coordinates' low bits: a query over cells of which
    // none is in use (a walker between a field's zones) skips the hash lookups. Cells far
    // apart may share a count, which then only says "maybe".
    static constexpr int kTallyBits = 6;
    using Tally = std::array<std::uint32_t, std::size_t{1} << (2 * kTallyBits)>;
    static std::size_t tallyOf(int x, int z) {
        constexpr int kMask = (1 << kTallyBits) - 1;
        return (static_cast<std::size_t>(x & kMask) << kTallyBits) |
               static_cast<std::size_t>(z & kMask);
    }
    static int cellX(std::uint64_t cell) { return static_cast<int>(cell >> 32); }
    static int cellZ(std::uint64_t cell) { return static_cast<int>(cell & 0xffffffffu); }
    template <class F>
    static void readCellNear(const Cell& cell, const Aabb& box, const SegmentReach& near, F& f);
    // read(cell) for every cell of the level that may hold a leaf whose box meets `box`.
    template <class R>
    static void forCellsOf(const Cells& cells, const Tally& inUse, float side, float reach,
                           const Aabb& box, R& read);
    template <class R>
    void forCells(const Aabb& box, R&& read) const;

    Cells levels_[kLevels];
    Tally inUse_[kLevels] = {};
    // Per level, the most a leaf placed there has reached from its centre along x or z. It
    // only grows: a smaller figure after a wide leaf left would be cheaper, never wrong
    // the other way.
    float reach_[kLevels] = {};
    Cell wide_;
    std::vector<Place> places_;
    std::vector<int> free_;
    int live_ = 0;
    int resting_ = 0;
};

template <class F>
void CellGrid::queryNear(const Aabb& box, const SegmentReach& near, F&& f) const {
    forCells(box, [&](const Cell& cell) { readCellNear(cell, box, near, f); });
}

template <class F>
void CellGrid::query(const Aabb& box, F&& f) const {
    forCells(box, [&](const Cell& cell) {
        for (const Slot& s : cell.slots)
            if (s.box.overlaps(box)) f(s.data);
    });
}

inline std::uint32_t CellGrid::SegmentReach::mayTouchRun(const float* x, const float* y,
                                                         const float* z,
                                                         const float* ballRadius) const {
    using Lanes = float __attribute__((vector_size(16)));
    using LaneMask = std::int32_t __attribute__((vector_size(16)));
    constexpr std::size_t kLanes = 4;
    auto load = [](const float* p) {
        Lanes v;
        std::memcpy(&v, p, sizeof v);
        return v;
    };
    const Lanes zero{};
    const Lanes one = zero + 1.0f;
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < kRun; i += kLanes) {
        const Lanes dx = load(x + i) - from.x;
        const Lanes dy = load(y + i) - from.y;
        const Lanes dz = load(z + i) - from.z;
        Lanes t = (dx * along.x + dy * along.y + dz * along.z) * inverseLength2;
        t = t > zero ? t : zero;
        t = t < one ? t : one;
        const Lanes gx = dx - t * along.x;
        const Lanes gy = dy - t * along.y;
        const Lanes gz = dz - t * along.z;
        const Lanes most = radius + load(ballRadius + i);
        const LaneMask in = gx * gx + gy * gy + gz * gz <= most * most;
        for (std::size_t k = 0; k < kLanes; ++k)
            bits |= static_cast<std::uint32_t>(in[k] & 1) << (i + k);
    }
    return bits;
}

template <class F>
void CellGrid::readCellNear(const Cell& cell, const Aabb& box, const SegmentReach& near, F& f) {
    const std::size_t n = cell.slots.size();
    for (std::size_t first = 0; first < n; first += kRun) {
        const std::size_t count = std::min(kRun, n - first);
        std::uint32_t inReach = 0;
        if (count == kRun) {
            inReach = near.mayTouchRun(cell.x.data() + first, cell.y.data() + first,
                                       cell.z.data() + first, cell.reach.data() + first);
        } else {
            for (std::size_t i = first; i < n; ++i)
                inReach |= static_cast<std::uint32_t>(
                               near.mayTouch(cell.x[i], cell.y[i], cell.z[i], cell.reach[i]))
                           << (i - first);
        }
        // Most runs of a walker's cells hold a few balls in reach, or none.
        while (inReach != 0) {
            const int i = std::countr_zero(inReach);
            inReach &= inReach - 1;
            const Slot& s = cell.slots[first + static_cast<std::size_t>(i)];
            if (s.box.overlaps(box)) f(s);
        }
    }
}

template <class R>
void CellGrid::forCells(const Aabb& box, R&& read) const {
    if (live_ == 0) return;
    read(wide_);
    for (int level = 0; level < kLevels; ++level)
        if (!levels_[level].empty())
            forCellsOf(levels_[level], inUse_[level], kCellSide[level], reach_[level], box, read);
}

template <class R>
void CellGrid::forCellsOf(const Cells& cells, const Tally& inUse, float side, float reach,
                          const Aabb& box, R& read) {
    // A hair more than the reach, for the rounding of a box's centre and half-width.
    const float loose = reach + 1e-4f * side;
    const int x0 = cellOf(box.lo.x - loose, side);
    const int x1 = cellOf(box.hi.x + loose, side);
    const int z0 = cellOf(box.lo.z - loose, side);
    const int z1 = cellOf(box.hi.z + loose, side);
    // A query over more cells than are in use reads the cells in use instead.
    const std::int64_t range = (std::int64_t{x1} - x0 + 1) * (std::int64_t{z1} - z0 + 1);
    if (range > static_cast<std::int64_t>(cells.size())) {
        for (const auto& [k, cell] : cells)
            read(cell);
        return;
    }
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) {
            if (inUse[tallyOf(x, z)] == 0) continue;
            auto it = cells.find(key(x, z));
            if (it != cells.end()) read(it->second);
        }
}

}  // namespace pa::physics_detail
