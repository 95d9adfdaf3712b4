// Module-private. The broadphase of the 3D world: two bounding-volume trees of Bullet's
// (btDbvt). Movers (kinematic bodies and falling bodies) sit in one, with boxes a little
// larger than their shapes so that small moves leave the tree alone; static colliders
// and resting bodies sit in the other, which no step walks on its own. A step pairs the
// movers with each other and with the still tree, so its cost follows what moves; rest,
// wake, show and hide are a leaf out and a leaf in, never a walk over pairs.
#pragma once

#include <btBulletCollisionCommon.h>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <cstddef>

#include "platform/physics/detail/Entry3D.h"

namespace pa::physics_detail {

class Trees3D {
public:
    // Puts the entry in the mover tree or the still tree, at its body's pose.
    void insert(Entry3D& e, bool mover);
    void remove(Entry3D& e);
    // Follows a change of the entry's pose (and shape). `moved` is its shape's
    // displacement this step, which stretches a mover's box the way it goes.
    void refresh(Entry3D& e, Vec3 moved = Vec3(0.0f));
    // The tree the entry's leaf is in.
    static bool inMovers(const Entry3D& e) { return e.leaf && e.leafInMovers; }

    // Calls f(a, b) once for every pair of leaves whose boxes meet, of which at least
    // one is a mover.
    template <class F>
    void forEachPair(F&& f);
    // Calls f(entry) for every still leaf whose box meets the entry's shape box, widened
    // by `grow` units.
    template <class F>
    void forEachStillNear(const Entry3D& e, float grow, F&& f);

    std::size_t moverLeaves() const { return static_cast<std::size_t>(movers_.m_leaves); }
    std::size_t stillLeaves() const { return static_cast<std::size_t>(still_.m_leaves); }

private:
    template <class F>
    struct PairPolicy : btDbvt::ICollide {
        F& f;
        explicit PairPolicy(F& fn) : f(fn) {}
        void Process(const btDbvtNode* a, const btDbvtNode* b) override {
            f(*static_cast<Entry3D*>(a->data), *static_cast<Entry3D*>(b->data));
        }
    };
    template <class F>
    struct LeafPolicy : btDbvt::ICollide {
        F& f;
        explicit LeafPolicy(F& fn) : f(fn) {}
        void Process(const btDbvtNode* n) override { f(*static_cast<Entry3D*>(n->data)); }
    };

    static btDbvtVolume boundsOf(const Entry3D& e, float grow);

    btDbvt movers_;
    btDbvt still_;
};

template <class F>
void Trees3D::forEachPair(F&& f) {
    PairPolicy<F> policy(f);
    // A tree against itself gives each pair of its leaves once.
    movers_.collideTTpersistentStack(movers_.m_root, movers_.m_root, policy);
    movers_.collideTTpersistentStack(movers_.m_root, still_.m_root, policy);
}

template <class F>
void Trees3D::forEachStillNear(const Entry3D& e, float grow, F&& f) {
    LeafPolicy<F> policy(f);
    still_.collideTV(still_.m_root, boundsOf(e, grow), policy);
}

}  // namespace pa::physics_detail
