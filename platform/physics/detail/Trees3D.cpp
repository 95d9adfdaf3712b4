#include "platform/physics/detail/Trees3D.h"

#include "platform/physics/detail/Shapes3D.h"

namespace pa::physics_detail {

namespace {

// Every box is this much larger than its shape, so that shapes within the touch slop of
// each other always make a pair.
constexpr float kLeafSlop = 0.01f;
// A mover's box is kept this much larger again, so that a body creeping or lying on a
// moving platform leaves its leaf in place for many steps.
constexpr float kMoverMargin = 0.05f;
// Changes to a tree in one go that make it cheaper to build it afresh: at least this
// many, and a quarter of its leaves.
constexpr int kRebuildAtLeast = 64;

bool worthRebuilding(std::size_t changes, int leaves) {
    const auto n = static_cast<int>(changes);
    return n >= kRebuildAtLeast && n * 4 >= leaves;
}

}  // namespace

Aabb Trees3D::boundsOf(const Entry3D& e, float grow) {
    btVector3 lo;
    btVector3 hi;
    e.shape->getAabb(e.body->getWorldTransform(), lo, hi);
    return {toVec3(lo) - Vec3(grow), toVec3(hi) + Vec3(grow)};
}

void Trees3D::insert(Entry3D& e, bool mover) {
    const Aabb box = boundsOf(e, kLeafSlop + (mover ? kMoverMargin : 0.0f));
    e.leaf = (mover ? movers_ : still_).insert(box, &e);
    e.leafInMovers = mover;
}

void Trees3D::remove(Entry3D& e) {
    if (e.leaf < 0) return;
    (e.leafInMovers ? movers_ : still_).remove(e.leaf);
    e.leaf = -1;
}

void Trees3D::toStill(const std::vector<Entry3D*>& entries) {
    const bool rebuildMovers = worthRebuilding(entries.size(), movers_.leafCount());
    const bool rebuildStill = worthRebuilding(entries.size(), still_.leafCount());
    for (Entry3D* e : entries) {
        if (e->leaf < 0 || !e->leafInMovers) continue;
        if (rebuildMovers) {
            movers_.removeDeferred(e->leaf);
        } else {
            movers_.remove(e->leaf);
        }
        const Aabb box = boundsOf(*e, kLeafSlop);
        e->leaf = rebuildStill ? still_.insertDeferred(box, e) : still_.insert(box, e);
        e->leafInMovers = false;
    }
    if (rebuildMovers) movers_.rebuild();
    if (rebuildStill) still_.rebuild();
}

void Trees3D::refresh(Entry3D& e, Vec3 moved) {
    if (e.leaf < 0) return;
    Aabb box = boundsOf(e, kLeafSlop);
    if (!e.leafInMovers) {
        still_.move(e.leaf, box);
        return;
    }
    // The leaf stays while the shape is inside it; otherwise the new box gets the margin
    // and stretches along the move, as a body tends to keep going.
    if (movers_.box(e.leaf).contains(box)) return;
    box.lo += glm::min(moved, Vec3(0.0f)) - Vec3(kMoverMargin);
    box.hi += glm::max(moved, Vec3(0.0f)) + Vec3(kMoverMargin);
    movers_.move(e.leaf, box);
}

}  // namespace pa::physics_detail
