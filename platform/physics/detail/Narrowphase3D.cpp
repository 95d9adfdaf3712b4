#include "platform/physics/detail/Narrowphase3D.h"

#include <algorithm>

#include "platform/physics/detail/Proximity3D.h"
#include "platform/physics/detail/Shapes3D.h"

namespace pa::physics_detail {

namespace {

// The cast is unchecked: the body's user pointer must have been set to its Entry3D.
Entry3D& entryOf(const btCollisionObject* body) {
    return *static_cast<Entry3D*>(body->getUserPointer());
}

}  // namespace

Narrowphase3D::Narrowphase3D() = default;

// Returns the tests counted since the previous call and starts again from zero.
std::size_t Narrowphase3D::takeTests() {
    const std::size_t n = tests_;
    tests_ = 0;
    return n;
}

bool Narrowphase3D::touch(Entry3D& a, Entry3D& b, Touch& out) {
    using Kind = ShapeGeometry::Kind;
    // Two boxes (Bullet's test) and two capsules (the closest points of two segments) may
    // answer a pair on the edge of touching differently by order, and the order in which
    // the broadphase names a pair changes with its trees: they are asked with the lower id
    // first. The other pairs give the same answer either way, to the bit.
    if (b.id < a.id && a.geometry.kind == b.geometry.kind && a.geometry.kind != Kind::Sphere)
        return touch(b, a, out);
    ++tests_;
    // A ball on a box that is not turned (a ball falling onto the ground): the answer
    // of proximity(), to the bit, without its round of calls.
    if (a.geometry.kind == Kind::Sphere && b.geometry.kind == Kind::Box &&
        b.rotation == identityRotation())
        return keep(a, a.id, b, b.id,
                    ballAgainstBox(a.origin - b.origin, a.geometry.radius, b.geometry.half), out);
    if (b.geometry.kind == Kind::Sphere && a.geometry.kind == Kind::Box &&
        a.rotation == identityRotation())
        return keep(b, b.id, a, a.id,
                    ballAgainstBox(b.origin - a.origin, b.geometry.radius, a.geometry.half), out);
    Proximity p;
    if (proximity({a.geometry, a.origin, a.rotation}, {b.geometry, b.origin, b.rotation}, p))
        return keep(a, a.id, b, b.id, p, out);
    return bulletTouch(a, b, out);
}

// The ball's id, centre and radius come from the caller, so its entry is not read here; only its
// address goes into the result.
bool Narrowphase3D::touchBall(Entry3D& a, Entry3D& ball, std::uint32_t ballId, Vec3 centre,
                              float radius, Touch& out) {
    return keep(a, a.id, ball, ballId, ballProximity(a, centre, radius), out);
}

Proximity Narrowphase3D::ballProximity(Entry3D& a, Vec3 centre, float radius) {
    ++tests_;
    // A ball's rotation plays no part in its tests.
    Proximity p;
    const PlacedShape placed{a.geometry, a.origin, a.rotation};
    if (a.geometry.kind == ShapeGeometry::Kind::Box) {
        ShapeGeometry geometry;
        geometry.kind = ShapeGeometry::Kind::Sphere;
        geometry.radius = radius;
        proximity(placed, {geometry, centre, identityRotation()}, p);
    } else {
        roundAgainstBall(placed, axisPlaced(a), centre, radius, p);
    }
    return p;
}

// Expects p.normal to point from b towards a, and flips it when the ids swap the sides: with ids 7
// and 3 and normal (0, 1, 0), entry 3 becomes out.a and the normal (0, -1, 0). The three flags are
// left false. When it returns false, out is untouched.
bool Narrowphase3D::keep(Entry3D& a, std::uint32_t aId, Entry3D& b, std::uint32_t bId,
                         const Proximity& p, Touch& out) {
    if (p.depth < -kTouchSlop) return false;
    if (aId < bId) {
        out = {pairKey(aId, bId), &a, &b, p.normal, p.depth, false, false, false};
    } else {
        out = {pairKey(aId, bId), &b, &a, -p.normal, p.depth, false, false, false};
    }
    return true;
}

// Both entries need their Bullet shape and body, which are dereferenced without a check.
bool Narrowphase3D::bulletTouch(Entry3D& a, Entry3D& b, Touch& out) {
    // Bullet's poses are set only here, for the pairs it is asked about.
    for (Entry3D* e : {&a, &b})
        e->body->setWorldTransform(btTransform(toBt(e->rotation), toBt(e->origin)));
    const btCollisionObject* oa = a.body.get();
    const btCollisionObject* ob = b.body.get();
    btCollisionObjectWrapper wa(nullptr, a.shape.get(), oa, oa->getWorldTransform(), -1, -1);
    btCollisionObjectWrapper wb(nullptr, b.shape.get(), ob, ob->getWorldTransform(), -1, -1);
    manifold_.setBodies(oa, ob);
    // The manifold is reused for each pair, so points left by the previous one must go first.
    manifold_.clearManifold();
    manifold_.setContactBreakingThreshold(std::min(a.breaking, b.breaking));
    manifold_.setContactProcessingThreshold(BT_LARGE_FLOAT);
    // Some of Bullet's pair algorithms share the manifold given; others bring their own,
    // released with the algorithm.
    btCollisionAlgorithm* algorithm =
        dispatcher_.findAlgorithm(&wa, &wb, &manifold_, BT_CONTACT_POINT_ALGORITHMS);
    // Without an algorithm nothing was allocated, so there is nothing to release.
    if (!algorithm) return false;
    btManifoldResult result(&wa, &wb);
    result.setPersistentManifold(&manifold_);
    algorithm->processCollision(&wa, &wb, info_, &result);

    bool found = false;
    const btPersistentManifold* m = result.getPersistentManifold();
    const int count = m ? m->getNumContacts() : 0;
    if (count > 0) {
        // Bullet's distance is negative for an overlap, so the smallest is the deepest: of 0.01,
        // -0.03 and -0.02 the second wins, giving a depth of 0.03.
        int deepest = 0;
        for (int j = 1; j < count; ++j)
            if (m->getContactPoint(j).getDistance() < m->getContactPoint(deepest).getDistance())
                deepest = j;
        const btManifoldPoint& point = m->getContactPoint(deepest);
        if (point.getDistance() <= kTouchSlop) {
            // The sides are read from the manifold, not taken as a and b, because an algorithm may
            // hold the bodies in the opposite order and the normal follows the manifold's.
            Entry3D* first = &entryOf(m->getBody0());
            Entry3D* second = &entryOf(m->getBody1());
            // Bullet's normal points from body1 towards body0.
            Vec3 normal = toVec3(point.m_normalWorldOnB);
            if (first->id > second->id) {
                std::swap(first, second);
                normal = -normal;
            }
            out = {pairKey(first->id, second->id), first, second, normal,
                   -point.getDistance(),           false, false,  false};
            found = true;
        }
    }
    // Comes after the last read of the contact points, since the manifold may belong to the
    // algorithm. The memory is the dispatcher's, so the destructor is called by hand and the block
    // handed back instead of deleted.
    algorithm->~btCollisionAlgorithm();
    dispatcher_.freeCollisionAlgorithm(algorithm);
    return found;
}

}  // namespace pa::physics_detail
