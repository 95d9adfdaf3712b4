/*
 * Files each leaf under the smallest cell size that its box fits along x and z, and finds it again
 * through a table of places indexed by its handle. Inserting, removing and moving are all built
 * from place and unplace, which keep the slot arrays, the places, the tallies of cells in use and
 * the resting count in step. A slot's index can change whenever another leaf leaves its cell, so
 * only the handle lasts.
 */
#include "platform/physics/detail/CellGrid.h"

#include <algorithm>
#include <cmath>

namespace pa::physics_detail {

namespace {

// Cells are counted within this many of the origin; anything beyond (or not a number)
// sits in the outermost cell, which stays correct, only slower.
constexpr float kFarthestCell = 1.0e9f;

}  // namespace

void CellGrid::Cell::push(const Slot& s) {
    slots.push_back(s);
    x.push_back(s.centre.x);
    y.push_back(s.centre.y);
    z.push_back(s.centre.z);
    reach.push_back(s.reach);
}

// All five arrays take the same swap, so index i still means one leaf in each. For the last leaf
// the copy is onto itself and only the pop counts.
void CellGrid::Cell::swapOut(std::size_t i) {
    auto swapOutOf = [i](auto& list) {
        list[i] = list.back();
        list.pop_back();
    };
    swapOutOf(slots);
    swapOutOf(x);
    swapOutOf(y);
    swapOutOf(z);
    swapOutOf(reach);
}

int CellGrid::cellOf(float coordinate, float side) {
    const float c = coordinate / side;
    if (!(c > -kFarthestCell)) return static_cast<int>(-kFarthestCell);
    if (!(c < kFarthestCell)) return static_cast<int>(kFarthestCell);
    // Floor, not a plain cast, keeps cells equally wide across zero: -0.2 / 0.5 = -0.4 gives cell
    // -1, where a cast would give 0.
    return static_cast<int>(std::floor(c));
}

int CellGrid::insert(const Slot& slot) {
    int leaf;
    if (!free_.empty()) {
        leaf = free_.back();
        free_.pop_back();
    } else {
        leaf = static_cast<int>(places_.size());
        places_.emplace_back();
    }
    Slot placed = slot;
    placed.leaf = static_cast<std::uint32_t>(leaf);
    place(placed);
    ++live_;
    return leaf;
}

void CellGrid::remove(int leaf) {
    unplace(leaf);
    free_.push_back(leaf);
    --live_;
}

void CellGrid::move(int leaf, const Slot& slot) {
    const Place& p = places_[static_cast<std::size_t>(leaf)];
    const Cell& from = p.level < 0 ? wide_ : levels_[p.level].find(p.cell)->second;
    // Copied before unplace, which overwrites or drops the slot; the copy also carries over data,
    // id, leaf and flags.
    Slot moved = from.slots[static_cast<std::size_t>(p.index)];
    moved.box = slot.box;
    moved.centre = slot.centre;
    moved.reach = slot.reach;
    unplace(leaf);
    place(moved);
}

void CellGrid::place(const Slot& slot) {
    Place& p = places_[slot.leaf];
    const Vec3 half = 0.5f * (slot.box.hi - slot.box.lo);
    const Vec3 centre = 0.5f * (slot.box.lo + slot.box.hi);
    Cell* into = &wide_;
    p.level = -1;
    for (int level = 0; level < kLevels; ++level) {
        // Leaves reaching at most half a cell from their centre along x and z fit.
        const float side = kCellSide[level];
        // A half-width of 0.3 exceeds 0.25 at side 0.5, so that leaf goes to side 4.
        if (half.x <= 0.5f * side && half.z <= 0.5f * side) {
            p.level = level;
            p.cell = key(cellOf(centre.x, side), cellOf(centre.z, side));
            reach_[level] = std::max({reach_[level], half.x, half.z});
            Cell& cell = levels_[level][p.cell];
            // Tested before the push, so a cell is tallied once, by its first leaf.
            if (cell.slots.empty()) ++inUse_[level][tallyOf(cellX(p.cell), cellZ(p.cell))];
            into = &cell;
            break;
        }
    }
    p.index = static_cast<int>(into->slots.size());
    into->push(slot);
    resting_ += slot.resting;
}

void CellGrid::unplace(int leaf) {
    const Place& p = places_[static_cast<std::size_t>(leaf)];
    Cells* cells = p.level < 0 ? nullptr : &levels_[p.level];
    auto cell = cells ? cells->find(p.cell) : Cells::iterator();
    Cell& from = cells ? cell->second : wide_;
    const std::vector<Slot>& slots = from.slots;
    const auto i = static_cast<std::size_t>(p.index);
    resting_ -= slots[i].resting;
    from.swapOut(i);
    // The former last slot now sits at i, so its leaf's place must follow; nothing moved if i was
    // the end.
    if (i < slots.size()) places_[slots[i].leaf].index = static_cast<int>(i);
    // An empty cell goes, so that a wide query reads only cells in use.
    if (cells && slots.empty()) {
        cells->erase(cell);
        --inUse_[p.level][tallyOf(cellX(p.cell), cellZ(p.cell))];
    }
}

}  // namespace pa::physics_detail
