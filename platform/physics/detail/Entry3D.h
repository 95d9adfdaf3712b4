// Module-private. One collider object of the 3D world as the world keeps it, and a pair
// found touching in a step.
#pragma once

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/detail/AabbTree.h"
#include "platform/physics/detail/PairTracker.h"
#include "platform/physics/detail/Shapes3D.h"

namespace pa::physics_detail {

enum class Motion { Static, Kinematic, Dynamic };
// The broadphase tree that holds an entry's leaf (see Trees3D.h).
enum class LeafTree : std::uint8_t { Movers, Still, Quiet };

struct Entry3D;

// What a box around a mover's leaf met in each still tree at its last query there: a
// superset of what the leaf meets while the leaf stays inside that box and the tree has
// not changed since, as for a walker crossing a field at rest.
struct NearCache {
    // A still leaf met, its box, and the ball around that: enough to tell, without reading
    // the entry, that the mover's shape is too far from it to touch.
    struct Near {
        Entry3D* entry;
        Aabb box;
        Vec3 centre;
        float radius;
    };
    struct Found {
        // The box queried.
        Aabb box;
        std::uint64_t version = 0;
        bool valid = false;
        std::vector<Near> entries;
    };
    Found still;
};

// One collider object, kept (shape and all) while the object is hidden so that showing
// it again allocates nothing.
struct Entry3D {
    GameObject* object = nullptr;
    std::uint32_t id = 0;
    Motion motion = Motion::Static;
    bool trigger = false;
    bool inWorld = false;
    // A dynamic body at rest: in the still tree, like a static collider.
    bool resting = false;
    // A script on the object hears 3D contacts: only pairs with such a side are tracked.
    bool listens = false;
    // A script on the object hears staying contacts: only pairs with such a side report
    // their stays.
    bool hearsStays = false;
    // The same for contacts that end.
    bool hearsEnds = false;
    bool useGravity = true;
    float inverseMass = 1.0f;
    // The collider as last read, and the world scale its shape was built for (once built).
    Collider3D collider;
    Vec3 builtScale{1.0f};
    bool built = false;
    ShapeGeometry geometry;
    // Boxes only: Bullet's shape and object for its narrowphase (the pose is set only when
    // Bullet tests a pair); the world tests the other shapes on its own.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> body;
    // Bullet's contact breaking distance for the shape (points farther apart are dropped).
    float breaking = 0.0f;
    // A trigger that no script hears: it matters only to what hears contacts or is solid.
    bool quiet = false;
    // The broadphase leaf, -1 when out of the world.
    int leaf = -1;
    LeafTree leafTree = LeafTree::Movers;

    // World pose of the shape (the collider's centre) and of the object.
    Vec3 origin{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 velocity{0.0f};
    // Movers: where the step started; dynamic: the push gathered by the solver, steps of
    // rest.
    Vec3 stepStart{0.0f};
    Vec3 push{0.0f};
    int stillSteps = 0;
    // Index in the movers list, or -1.
    int moverSlot = -1;
    // Movers only.
    std::unique_ptr<NearCache> near;
    // The step number in which it last moved (took part in the narrowphase).
    std::uint64_t simulatedStep = 0;
    // The last step at which it met kMaxBodyTouches others (a heap at one point): it
    // does not come to rest in the middle of a heap, where every body resting would make
    // the wakes and leans of the others cost the heap's size each.
    std::uint64_t crowdedStep = 0;

    bool isMover() const { return moverSlot >= 0; }
    bool isAwakeDynamic() const { return motion == Motion::Dynamic && !resting; }
};

// A pair found overlapping in the narrowphase, `a` the lower id; `normal` points from b
// towards a, `depth` is the overlap along it (negative: a gap within the touch slop).
struct Touch {
    PairKey key;
    Entry3D* a;
    Entry3D* b;
    Vec3 normal;
    float depth;
    // A side listens, so the pair's begin and end are reported; and its stays, when a side
    // hears those.
    bool heard;
    bool staysHeard;
    // A side is an awake dynamic body and the other solid, so the solver looks at it.
    bool pushes;
};

}  // namespace pa::physics_detail
