// Module-private. The broadphase of the 3D world: two balanced box trees and a grid.
// Movers (kinematic bodies and falling bodies) sit in one tree, with boxes a little larger
// than their shapes so that small moves leave the tree alone; static colliders and resting
// bodies sit in the other two places, which no step walks on their own: the quiet grid
// holds the still triggers that no script hears, which matter only to a mover that hears
// contacts or is solid (a pile of resting trigger balls is nothing to a ball falling onto it),
// and the still tree holds the rest. A step pairs the movers with each other and with the
// still places, so its cost follows what moves; rest, wake, show and hide are a leaf out
// and a leaf in, never a walk over pairs.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "platform/physics/detail/AabbTree.h"
#include "platform/physics/detail/CellGrid.h"
#include "platform/physics/detail/Entry3D.h"

namespace pa::physics_detail {

class Trees3D {
public:
    // Puts the entry in the mover tree or, by its `quiet`, in one of the still trees, at
    // its pose.
    void insert(Entry3D& e, bool mover);
    void remove(Entry3D& e);
    // Follows a change of the entry's pose (and shape).
    void refresh(Entry3D& e);
    // Follows the movers' moves since their stepStart. The leaves of those that left
    // their boxes move; when they are many, they get their new boxes in place and the
    // tree above them is refitted instead (a field falling at one pace leaves its boxes
    // all in the same step).
    void refreshMovers(const std::vector<Entry3D*>& movers);
    // Moves the entries (movers' leaves) into the still trees, as they come to rest. When
    // they are many against a tree, that tree is built afresh rather than changed leaf by
    // leaf, so a whole field coming to rest in one step costs a rebuild, not thousands of
    // inserts and removals.
    void toStill(const std::vector<Entry3D*>& entries);
    // Room for `bodies` more leaves in the still tree, and for that many movers leaving
    // their leaves in one step, written now (see reserveWritten).
    void reserveFor(int bodies);
    // Grows the quiet grid's table of places ahead of need (GrowAhead.h).
    bool growAhead() { return quiet_.growAhead(); }
    // Inserts from here on join their trees at buildTrees(), which builds both at once
    // (a scene's objects coming in as it loads). Nothing else may use the trees between.
    void deferInserts() { deferring_ = true; }
    void buildTrees();

    // Calls f(a, b) once for every pair of leaves whose boxes meet, of which at least
    // one is a mover, but for quiet still leaves with movers that are quiet too; for a
    // quiet ball leaf, ball(mover, slot) instead, where the grid's slot is all the pair
    // needs of the ball (its entry is not read). A quiet leaf meets the box of the
    // mover's shape, not of its leaf: every pair within the touch slop still comes.
    //
    // Returns false, having called f for some of the pairs only, when the movers make more
    // than `mostMoverPairs` pairs among themselves (bodies heaped at one point): the caller
    // drops what it was given and asks forEachPairCapped.
    template <class F, class B>
    bool forEachPair(F&& f, B&& ball, std::size_t mostMoverPairs);
    // The same pairs, but a mover that is a dynamic body no one hears meets at most `cap`
    // other such movers, the first its query finds (two such triggers, which matter to
    // nobody, never meet); a pair of two such movers may come twice (once from each side).
    // Movers that are heard or kinematic meet every mover.
    // Calls atCap(mover) for each mover that reached the cap; returns whether one did.
    template <class F, class B, class C>
    bool forEachPairCapped(F&& f, B&& ball, int cap, C&& atCap);
    // Calls f(entry) for every still leaf (of both trees) whose box meets the entry's
    // shape box, widened by `grow` units.
    template <class F>
    void forEachStillNear(const Entry3D& e, float grow, F&& f) const;

private:
    // Every box is this much larger than its shape, so that shapes within the touch slop of
    // each other always make a pair.
    static constexpr float kLeafSlop = 0.01f;

    static Aabb boundsOf(const Entry3D& e, float grow);
    // The quiet grid's slot for the entry, with its leaf box.
    static CellGrid::Slot quietSlot(Entry3D& e, const Aabb& box);
    // A shape's segment and the radius around it that holds the shape (a box's ball).
    struct ShapeReach {
        float radius = 0.0f;
        // The segment, reaching `radius` with the touch slop and a little more for
        // rounding: shapes within the slop of each other touch.
        CellGrid::SegmentReach near;
        // False only when a ball of `ballRadius` at `centre` is farther from the shape
        // than touching allows.
        bool mayTouch(Vec3 centre, float ballRadius) const {
            return near.mayTouch(centre.x, centre.y, centre.z, ballRadius);
        }
    };
    static ShapeReach reachOf(const Entry3D& e);
    // The radius about its origin that holds the entry's shape.
    static float ballOf(const Entry3D& e) {
        const ShapeReach r = reachOf(e);
        return r.radius + 0.5f * pa::length(r.near.along);
    }
    // The box a mover's leaf takes when its shape left the old one: with the margin, and
    // stretched along the move.
    static Aabb moverBox(Aabb shapeBox, Vec3 moved);

    // toStill's way for nearly all movers coming to rest at once, when it applies:
    // returns false, having changed nothing, when it does not.
    bool handMoversOver(const std::vector<Entry3D*>& entries);
    // The leaves that handMoversOver takes out and puts back, with their boxes.
    std::vector<std::pair<Entry3D*, Aabb>> handedOver_;

    struct LeafMove {
        int leaf;
        Aabb box;
    };
    std::vector<LeafMove> leafMoves_;

    // How far around a mover's leaf its query of the still tree reaches, in world units:
    // a walker moves that far in a few steps.
    static constexpr float kNearMargin = 0.5f;

    // The mover or still tree of a leaf that is not quiet.
    AabbTree& treeOf(LeafTree t) { return t == LeafTree::Movers ? movers_ : still_; }
    // Pairs the movers with the leaves of the still tree: call(mover, other).
    template <class F>
    void pairMoversWithStill(F&& call) const;
    // The movers' pairs among themselves, capped as forEachPairCapped says.
    template <class F, class C>
    bool moverPairsCapped(F&& call, int cap, C&& atCap) const;
    // Pairs the movers that may care with the quiet grid: call(mover, other), or for a
    // ball leaf ball(mover, slot).
    template <class F, class B>
    void pairMoversWithQuiet(F&& call, B&& ball) const;

    AabbTree movers_;
    AabbTree still_;
    CellGrid quiet_;
    // The mover leaves whose entries hear contacts.
    int listeningMovers_ = 0;
    bool deferring_ = false;
};

template <class F>
void Trees3D::pairMoversWithStill(F&& call) const {
    if (still_.leafCount() * 8 <= movers_.leafCount()) {
        // Many movers over a few still objects (a field falling onto its ground): each
        // still leaf walks the mover tree down to the movers it meets, which costs one
        // test a node where a walk of the two trees together tests pairs of nodes.
        still_.forEachLeaf([&](const Aabb& box, void* other) {
            movers_.queryLeaves(box, [&](const Aabb&, void* mover) { call(mover, other); });
        });
        return;
    }
    if (movers_.leafCount() * 8 >= still_.leafCount()) {
        movers_.pairsWith(still_, call);
        return;
    }
    // A few movers over many still objects: one query each beats walking the two trees
    // together, whose upper boxes span the gaps between far-apart movers; and a mover
    // whose leaf stayed, over a tree that did not change, meets what it met last time.
    movers_.forEachLeaf([&](const Aabb& box, void* data) {
        Entry3D& mover = *static_cast<Entry3D*>(data);
        if (!mover.near) mover.near = std::make_unique<NearCache>();
        NearCache::Found& found = mover.near->still;
        if (!found.valid || found.version != still_.version() || !found.box.contains(box)) {
            found.entries.clear();
            // Queried around the leaf, so that the leaf's next few moves find the answer.
            const Aabb around{box.lo - Vec3(kNearMargin), box.hi + Vec3(kNearMargin)};
            still_.queryLeaves(around, [&](const Aabb& leafBox, void* other) {
                found.entries.push_back({static_cast<Entry3D*>(other), leafBox,
                                         0.5f * (leafBox.lo + leafBox.hi),
                                         0.5f * pa::length(leafBox.hi - leafBox.lo)});
            });
            found = {around, still_.version(), true, std::move(found.entries)};
        }
        // Boxes meet far more often than shapes do: the balls around the two shapes part
        // most pairs first.
        const ShapeReach reach = reachOf(mover);
        for (const NearCache::Near& other : found.entries)
            if (other.box.overlaps(box) && reach.mayTouch(other.centre, other.radius))
                call(data, other.entry);
    });
}

template <class F, class B>
void Trees3D::pairMoversWithQuiet(F&& call, B&& ball) const {
    // A still quiet trigger matters only to a mover that hears contacts, and to a solid
    // one when it is a body at rest (which leans on it): other movers skip the grid.
    const bool restingThere = quiet_.restingCount() > 0;
    // Then a field of falling bodies that nobody hears is not walked at all.
    if (!restingThere && listeningMovers_ == 0) return;
    // The grid changes whenever a quiet body comes to rest anywhere (a ball lands every
    // few frames), so a cache of what a walker met would hardly ever hold: each slot is
    // tested as the query reads it. The balls around the two shapes part most pairs first
    // (a walker's box over a carpet of balls), and a ball leaf needs nothing more than
    // its slot.
    // The shape's own box is asked, not the leaf's looser one: fewer cells, and the shapes
    // within the slop of each other are the same.
    movers_.forEachLeaf([&](const Aabb&, void* data) {
        Entry3D& mover = *static_cast<Entry3D*>(data);
        if (!mover.listens && (mover.trigger || !restingThere)) return;
        const ShapeReach reach = reachOf(mover);
        quiet_.queryNear(boundsOf(mover, kLeafSlop), reach.near, [&](const CellGrid::Slot& s) {
            if (s.ball) {
                ball(mover, s);
            } else {
                call(data, s.data);
            }
        });
    });
}

template <class F, class B>
bool Trees3D::forEachPair(F&& f, B&& ball, std::size_t mostMoverPairs) {
    auto call = [&](void* a, void* b) { f(*static_cast<Entry3D*>(a), *static_cast<Entry3D*>(b)); };
    if (!movers_.selfPairsWithin(mostMoverPairs, call)) return false;
    pairMoversWithStill(call);
    pairMoversWithQuiet(call, ball);
    return true;
}

template <class F, class B, class C>
bool Trees3D::forEachPairCapped(F&& f, B&& ball, int cap, C&& atCap) {
    auto call = [&](void* a, void* b) { f(*static_cast<Entry3D*>(a), *static_cast<Entry3D*>(b)); };
    const bool reached = moverPairsCapped(call, cap, atCap);
    pairMoversWithStill(call);
    pairMoversWithQuiet(call, ball);
    return reached;
}

template <class F, class C>
bool Trees3D::moverPairsCapped(F&& call, int cap, C&& atCap) const {
    // A pair with a heard or kinematic side is the game's business (a contact hook, a
    // platform carrying bodies): it always comes, from that side's query, which never stops
    // (from the lower id's when both are such). Two plain dynamic bodies each ask for their
    // first `cap`, so either side may bring their pair.
    auto keeps = [](const Entry3D& e) { return e.listens || e.motion == Motion::Kinematic; };
    bool reached = false;
    movers_.forEachLeaf([&](const Aabb& box, void* data) {
        Entry3D& x = *static_cast<Entry3D*>(data);
        const bool xKept = keeps(x);
        int met = 0;
        movers_.queryLeavesWhile(box, [&](const Aabb&, void* other) {
            if (other == data) return true;
            const Entry3D& y = *static_cast<const Entry3D*>(other);
            const bool yKept = keeps(y);
            if (yKept && (!xKept || y.id < x.id)) return true;
            // Two plain triggers neither push nor are heard: nothing to the step (pickups
            // dropped in a heap, falling through each other).
            if (!xKept && !yKept && x.trigger && y.trigger) return true;
            call(data, other);
            if (xKept || ++met < cap) return true;
            reached = true;
            atCap(x);
            return false;
        });
    });
    return reached;
}

template <class F>
void Trees3D::forEachStillNear(const Entry3D& e, float grow, F&& f) const {
    const Aabb box = boundsOf(e, grow);
    still_.query(box, [&](void* d) { f(*static_cast<Entry3D*>(d)); });
    quiet_.query(box, [&](void* d) { f(*static_cast<Entry3D*>(d)); });
}

}  // namespace pa::physics_detail
