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

int CellGrid::insert(const Aabb& box, float reach, void* data) {
    int leaf;
    if (!free_.empty()) {
        leaf = free_.back();
        free_.pop_back();
    } else {
        leaf = static_cast<int>(leaves_.size());
        leaves_.emplace_back();
    }
    place(leaf, {box, data, reach, leaf});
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

void CellGrid::move(int leaf, const Aabb& box, float reach) {
    const Leaf& l = leaves_[static_cast<std::size_t>(leaf)];
    const std::vector<Slot>& slots = l.wide ? wide_ : cells_[l.cell];
    void* data = slots[static_cast<std::size_t>(l.place)].data;
    unplace(leaf);
    place(leaf, {box, data, reach, leaf});
    ++version_;
}

void CellGrid::place(int leaf, const Slot& slot) {
    Leaf& l = leaves_[static_cast<std::size_t>(leaf)];
    const Vec3 half = 0.5f * (slot.box.hi - slot.box.lo);
    l.wide = !(half.x <= kLoose && half.z <= kLoose);
    std::vector<Slot>* slots = &wide_;
    if (!l.wide) {
        const Vec3 centre = 0.5f * (slot.box.lo + slot.box.hi);
        l.cell = key(cellOf(centre.x), cellOf(centre.z));
        slots = &cells_[l.cell];
    }
    l.place = static_cast<int>(slots->size());
    slots->push_back(slot);
}

void CellGrid::unplace(int leaf) {
    const Leaf& l = leaves_[static_cast<std::size_t>(leaf)];
    auto cell = l.wide ? cells_.end() : cells_.find(l.cell);
    std::vector<Slot>& slots = l.wide ? wide_ : cell->second;
    const auto i = static_cast<std::size_t>(l.place);
    slots[i] = slots.back();
    slots.pop_back();
    if (i < slots.size())
        leaves_[static_cast<std::size_t>(slots[i].leaf)].place = static_cast<int>(i);
    // An empty cell goes, so that a wide query reads only cells in use.
    if (!l.wide && slots.empty()) cells_.erase(cell);
}

}  // namespace pa::physics_detail
