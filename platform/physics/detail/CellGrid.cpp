#include "platform/physics/detail/CellGrid.h"

#include <cmath>

namespace pa::physics_detail {

namespace {

// Cells are counted within this many of the origin; anything beyond (or not a number)
// sits in the outermost cell, which stays correct, only slower.
constexpr float kFarthestCell = 1.0e9f;

}  // namespace

int CellGrid::cellOf(float coordinate) {
    const float c = coordinate / kCell;
    if (!(c > -kFarthestCell)) return static_cast<int>(-kFarthestCell);
    if (!(c < kFarthestCell)) return static_cast<int>(kFarthestCell);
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
    ++version_;
    return leaf;
}

void CellGrid::remove(int leaf) {
    unplace(leaf);
    free_.push_back(leaf);
    --live_;
    ++version_;
}

void CellGrid::move(int leaf, const Slot& slot) {
    const Place& p = places_[static_cast<std::size_t>(leaf)];
    Slot moved = p.wide ? wide_[static_cast<std::size_t>(p.index)]
                        : cells_[p.cell][static_cast<std::size_t>(p.index)];
    moved.box = slot.box;
    moved.centre = slot.centre;
    moved.reach = slot.reach;
    unplace(leaf);
    place(moved);
    ++version_;
}

void CellGrid::place(const Slot& slot) {
    Place& p = places_[slot.leaf];
    const Vec3 half = 0.5f * (slot.box.hi - slot.box.lo);
    p.wide = !(half.x <= kLoose && half.z <= kLoose);
    std::vector<Slot>* slots = &wide_;
    if (!p.wide) {
        const Vec3 centre = 0.5f * (slot.box.lo + slot.box.hi);
        p.cell = key(cellOf(centre.x), cellOf(centre.z));
        slots = &cells_[p.cell];
    }
    p.index = static_cast<int>(slots->size());
    slots->push_back(slot);
}

void CellGrid::unplace(int leaf) {
    const Place& p = places_[static_cast<std::size_t>(leaf)];
    auto cell = p.wide ? cells_.end() : cells_.find(p.cell);
    std::vector<Slot>& slots = p.wide ? wide_ : cell->second;
    const auto i = static_cast<std::size_t>(p.index);
    slots[i] = slots.back();
    slots.pop_back();
    if (i < slots.size()) places_[slots[i].leaf].index = static_cast<int>(i);
    // An empty cell goes, so that a wide query reads only cells in use.
    if (!p.wide && slots.empty()) cells_.erase(cell);
}

}  // namespace pa::physics_detail
