// Module-private. The quiet still colliders (triggers at rest that no script hears: the
// apples heaped under the farm's trees) in square cells over the ground plane, each cell
// one array of boxes. A walker's query reads the few cells about its box straight
// through, where a tree over thousands of heaped leaves costs a cache miss a node; an
// insert is a push and a removal a swap. The grid is loose: a leaf sits in the one cell
// of its centre, and a query reads the cells within the level's reach around its box (the
// most any leaf placed in the level has reached from its centre, at most half a cell).
// A leaf wider than half a cell sits in a level of cells eight times as large (a zone, a
// fence), or past the last level in the wide list, which every query reads. Leaves are
// never paired with each other, only queried.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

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
    // Leaves that are bodies at rest.
    int restingCount() const { return resting_; }

    // f(slot) for every leaf whose box meets `box` and whose ball `near(centre, reach)`
    // accepts, in no particular order. `near` is asked first, of the ball alone.
    template <class Near, class F>
    void queryNear(const Aabb& box, Near&& near, F&& f) const;
    // f(data) for every leaf whose box meets `box`.
    template <class F>
    void query(const Aabb& box, F&& f) const {
        queryNear(
            box, [](Vec3, float) { return true; }, [&f](const Slot& s) { f(s.data); });
    }

private:
    // Side of a cell of each level in world units, each eight times the one before. The
    // first: an apple (0.35 across) fits, and a picker's box over a heap reads about two
    // square units of it.
    static constexpr int kLevels = 4;
    static constexpr float kCellSide[kLevels] = {0.5f, 4.0f, 32.0f, 256.0f};

    // Where a leaf's slot is: its level and cell, or the wide list (level -1).
    struct Place {
        std::uint64_t cell = 0;
        int index = -1;
        int level = -1;
    };
    // A leaf's ball: its slot's centre and reach, kept again apart from the slots.
    struct Ball {
        Vec3 centre;
        float reach;
    };
    // The leaves of a cell (or of the wide list). A walker's query over a heap reads the
    // balls, 16 bytes a leaf, and the slot only of a leaf its shape may reach.
    struct Cell {
        std::vector<Ball> balls;
        std::vector<Slot> slots;
    };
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
    template <class Near, class F>
    static void readCell(const Cell& cell, const Aabb& box, Near& near, F& f);
    template <class Near, class F>
    static void queryLevel(const Cells& cells, const Tally& inUse, float side, float reach,
                           const Aabb& box, Near& near, F& f);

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

template <class Near, class F>
void CellGrid::queryNear(const Aabb& box, Near&& near, F&& f) const {
    if (live_ == 0) return;
    readCell(wide_, box, near, f);
    for (int level = 0; level < kLevels; ++level)
        if (!levels_[level].empty())
            queryLevel(levels_[level], inUse_[level], kCellSide[level], reach_[level], box, near,
                       f);
}

template <class Near, class F>
void CellGrid::readCell(const Cell& cell, const Aabb& box, Near& near, F& f) {
    const std::size_t n = cell.balls.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Ball& b = cell.balls[i];
        if (!near(b.centre, b.reach)) continue;
        const Slot& s = cell.slots[i];
        if (s.box.overlaps(box)) f(s);
    }
}

template <class Near, class F>
void CellGrid::queryLevel(const Cells& cells, const Tally& inUse, float side, float reach,
                          const Aabb& box, Near& near, F& f) {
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
            readCell(cell, box, near, f);
        return;
    }
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) {
            if (inUse[tallyOf(x, z)] == 0) continue;
            auto it = cells.find(key(x, z));
            if (it != cells.end()) readCell(it->second, box, near, f);
        }
}

}  // namespace pa::physics_detail
