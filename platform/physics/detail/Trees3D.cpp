#include "platform/physics/detail/Trees3D.h"

#include <algorithm>

#include "platform/physics/detail/Narrowphase3D.h"
#include "platform/physics/detail/Shapes3D.h"
#include "platform/physics/detail/WrittenCapacity.h"

namespace pa::physics_detail {

namespace {

// How many steps of its last move a kinematic mover's box reaches ahead.
constexpr float kKinematicStepsAhead = 4.0f;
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
    const ShapeGeometry& g = e.geometry;
    Vec3 reach;
    if (g.kind == ShapeGeometry::Kind::Box) {
        const glm::mat3 turn = glm::mat3_cast(toGlm(e.rotation));
        reach = pa::abs(fromGlm(turn[0])) * g.half.x + pa::abs(fromGlm(turn[1])) * g.half.y +
                pa::abs(fromGlm(turn[2])) * g.half.z;
    } else if (g.halfSegment == 0.0f) {
        // A sphere: the same as a capsule of no length, without turning a zero.
        reach = Vec3(g.radius);
    } else {
        reach = pa::abs(e.rotation * Vec3(0.0f, g.halfSegment, 0.0f)) + Vec3(g.radius);
    }
    reach += Vec3(grow);
    return {e.origin - reach, e.origin + reach};
}

Trees3D::ShapeReach Trees3D::reachOf(const Entry3D& e) {
    const ShapeGeometry& g = e.geometry;
    ShapeReach r;
    if (g.kind == ShapeGeometry::Kind::Box) {
        r.radius = pa::length(g.half);
        r.near.from = e.origin;
    } else {
        const Vec3 axis = e.rotation * Vec3(0.0f, g.halfSegment, 0.0f);
        r.radius = g.radius;
        r.near.from = e.origin - axis;
        r.near.along = (e.origin + axis) - r.near.from;
    }
    r.near.radius = r.radius + kTouchSlop + kLeafSlop;
    const float length2 = pa::dot(r.near.along, r.near.along);
    // A segment shorter than this counts as its first end: off by far less than the slop.
    r.near.inverseLength2 = length2 > 1e-20f ? 1.0f / length2 : 0.0f;
    return r;
}

CellGrid::Slot Trees3D::quietSlot(Entry3D& e, const Aabb& box) {
    CellGrid::Slot s;
    s.box = box;
    s.centre = e.origin;
    s.reach = ballOf(e);
    s.data = &e;
    s.id = e.id;
    s.ball = e.geometry.kind == ShapeGeometry::Kind::Sphere && e.geometry.halfSegment == 0.0f;
    s.resting = e.resting;
    return s;
}

void Trees3D::reserveFor(int bodies) {
    still_.reserveWritten(bodies);
    reserveWritten(leafMoves_, static_cast<std::size_t>(bodies));
}

void Trees3D::insert(Entry3D& e, bool mover) {
    const Aabb box = boundsOf(e, kLeafSlop + (mover ? kMoverMargin : 0.0f));
    e.leafTree = mover ? LeafTree::Movers : e.quiet ? LeafTree::Quiet : LeafTree::Still;
    if (mover && e.listens) ++listeningMovers_;
    if (e.leafTree == LeafTree::Quiet) {
        e.leaf = quiet_.insert(quietSlot(e, box));
    } else {
        AabbTree& tree = treeOf(e.leafTree);
        e.leaf = deferring_ ? tree.insertDeferred(box, &e) : tree.insert(box, &e);
    }
}

void Trees3D::buildTrees() {
    deferring_ = false;
    movers_.rebuild();
    still_.rebuild();
}

void Trees3D::remove(Entry3D& e) {
    if (e.leaf < 0) return;
    if (e.leafTree == LeafTree::Quiet) {
        quiet_.remove(e.leaf);
    } else {
        if (e.leafTree == LeafTree::Movers && e.listens) --listeningMovers_;
        treeOf(e.leafTree).remove(e.leaf);
    }
    e.leaf = -1;
}

bool Trees3D::handMoversOver(const std::vector<Entry3D*>& entries) {
    // Worth it when nearly every mover leaf comes to rest in the still tree, and that tree
    // is small beside them.
    std::size_t resting = 0;
    std::size_t leaving = 0;
    for (const Entry3D* e : entries) {
        if (e->leaf < 0 || e->leafTree != LeafTree::Movers) continue;
        ++leaving;
        resting += !e->quiet;
    }
    const std::size_t staying = static_cast<std::size_t>(movers_.leafCount()) - leaving;
    const auto stillLeaves = static_cast<std::size_t>(still_.leafCount());
    if (resting < kRebuildAtLeast || staying * 8 > resting || stillLeaves * 8 > resting)
        return false;

    // The leaves that come to rest keep their places, their boxes made tight (the refit
    // below follows them up); those going to the grid, those staying movers and those of
    // the still tree come out and go back in afterwards.
    handedOver_.clear();
    for (Entry3D* e : entries) {
        if (e->leaf < 0 || e->leafTree != LeafTree::Movers) continue;
        if (e->listens) --listeningMovers_;
        if (e->quiet) {
            handedOver_.push_back({e, Aabb{}});
        } else {
            movers_.setBoxDeferred(e->leaf, boundsOf(*e, kLeafSlop));
        }
        e->leafTree = e->quiet ? LeafTree::Quiet : LeafTree::Still;
    }
    const std::size_t quietLeft = handedOver_.size();
    if (staying > 0) {
        movers_.forEachLeaf([&](const Aabb& box, void* data) {
            auto* e = static_cast<Entry3D*>(data);
            if (e->leafTree == LeafTree::Movers) handedOver_.push_back({e, box});
        });
    }
    for (const auto& [e, box] : handedOver_)
        movers_.remove(e->leaf);
    for (std::size_t i = 0; i < quietLeft; ++i) {
        Entry3D& e = *handedOver_[i].first;
        e.leaf = quiet_.insert(quietSlot(e, boundsOf(e, kLeafSlop)));
    }
    const std::size_t stillFrom = handedOver_.size();
    still_.forEachLeaf([&](const Aabb& box, void* data) {
        handedOver_.push_back({static_cast<Entry3D*>(data), box});
    });
    movers_.swapWith(still_);
    still_.refit();
    movers_.clear();
    for (std::size_t i = quietLeft; i < handedOver_.size(); ++i) {
        auto& [e, box] = handedOver_[i];
        e->leaf = i < stillFrom ? movers_.insert(box, e) : still_.insert(box, e);
    }
    return true;
}

void Trees3D::toStill(const std::vector<Entry3D*>& entries) {
    // A whole field coming to rest in one step: the mover tree, built over that field
    // and refitted as it fell, becomes the still tree, which costs a refit where building
    // the still tree afresh costs a sort and a build.
    if (handMoversOver(entries)) return;
    std::size_t quiet = 0;
    for (const Entry3D* e : entries)
        quiet += e->quiet;
    const bool rebuildMovers = worthRebuilding(entries.size(), movers_.leafCount());
    const bool rebuildStill = worthRebuilding(entries.size() - quiet, still_.leafCount());
    if (rebuildStill) still_.reserve(static_cast<int>(entries.size() - quiet));
    for (Entry3D* e : entries) {
        if (e->leaf < 0 || e->leafTree != LeafTree::Movers) continue;
        if (e->listens) --listeningMovers_;
        if (rebuildMovers) {
            movers_.removeDeferred(e->leaf);
        } else {
            movers_.remove(e->leaf);
        }
        const Aabb box = boundsOf(*e, kLeafSlop);
        e->leafTree = e->quiet ? LeafTree::Quiet : LeafTree::Still;
        if (e->quiet) {
            e->leaf = quiet_.insert(quietSlot(*e, box));
        } else {
            e->leaf = rebuildStill ? still_.insertDeferred(box, e) : still_.insert(box, e);
        }
    }
    if (rebuildMovers) movers_.rebuild();
    if (rebuildStill) still_.rebuild();
}

void Trees3D::refresh(Entry3D& e) {
    if (e.leaf < 0) return;
    Aabb box = boundsOf(e, kLeafSlop);
    if (e.leafTree == LeafTree::Quiet) {
        quiet_.move(e.leaf, quietSlot(e, box));
        return;
    }
    if (e.leafTree != LeafTree::Movers) {
        still_.move(e.leaf, box);
        return;
    }
    // The leaf stays while the shape is inside it.
    if (movers_.box(e.leaf).contains(box)) return;
    movers_.move(e.leaf, moverBox(box, Vec3(0.0f)));
}

void Trees3D::refreshMovers(const std::vector<Entry3D*>& movers) {
    leafMoves_.clear();
    for (const Entry3D* e : movers) {
        if (e->leaf < 0 || e->leafTree != LeafTree::Movers) continue;
        const Aabb box = boundsOf(*e, kLeafSlop);
        if (movers_.box(e->leaf).contains(box)) continue;
        // A kinematic body keeps its pace (a walker, a platform): its box reaches a few
        // steps ahead, so that its leaf moves every few steps, not every other one. A
        // falling body's reaches one: further, a field falling onto its ground would meet
        // the ground's box steps before it lands.
        const float ahead = e->motion == Motion::Kinematic ? kKinematicStepsAhead : 1.0f;
        leafMoves_.push_back({e->leaf, moverBox(box, (e->origin - e->stepStart) * ahead)});
    }
    if (!worthRebuilding(leafMoves_.size(), movers_.leafCount())) {
        for (const LeafMove& m : leafMoves_)
            movers_.move(m.leaf, m.box);
        return;
    }
    for (const LeafMove& m : leafMoves_)
        movers_.setBoxDeferred(m.leaf, m.box);
    movers_.refit();
}

Aabb Trees3D::moverBox(Aabb shapeBox, Vec3 moved) {
    // The margin, and a stretch along the move, as a body tends to keep going.
    shapeBox.lo += pa::min(moved, Vec3(0.0f)) - Vec3(kMoverMargin);
    shapeBox.hi += pa::max(moved, Vec3(0.0f)) + Vec3(kMoverMargin);
    return shapeBox;
}

}  // namespace pa::physics_detail
