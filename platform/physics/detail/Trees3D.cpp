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

}  // namespace

btDbvtVolume Trees3D::boundsOf(const Entry3D& e, float grow) {
    btVector3 lo;
    btVector3 hi;
    e.shape->getAabb(e.body->getWorldTransform(), lo, hi);
    const btVector3 g(grow, grow, grow);
    return btDbvtVolume::FromMM(lo - g, hi + g);
}

void Trees3D::insert(Entry3D& e, bool mover) {
    btDbvtVolume box = boundsOf(e, kLeafSlop + (mover ? kMoverMargin : 0.0f));
    e.leaf = (mover ? movers_ : still_).insert(box, &e);
    e.leafInMovers = mover;
}

void Trees3D::remove(Entry3D& e) {
    if (!e.leaf) return;
    (e.leafInMovers ? movers_ : still_).remove(e.leaf);
    e.leaf = nullptr;
}

void Trees3D::refresh(Entry3D& e, Vec3 moved) {
    if (!e.leaf) return;
    btDbvtVolume box = boundsOf(e, kLeafSlop);
    if (e.leafInMovers) {
        // Bullet keeps the leaf while the box stays inside it, and otherwise grows the new
        // box by the margin and stretches it along the move.
        movers_.update(e.leaf, box, toBt(moved), kMoverMargin);
    } else {
        still_.update(e.leaf, box);
    }
}

}  // namespace pa::physics_detail
