// Module-private. The Bullet collision world behind Physics3D: one entry per collider
// object, the movers list, rest and wake, the step's pipeline and its contact reports.
#pragma once

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/physics/Contacts.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/detail/PairTracker.h"

namespace pa::physics_detail {

enum class Motion { Static, Kinematic, Dynamic };

// One collider object, kept (shape and all) while the object is hidden so that showing
// it again allocates nothing.
struct Entry3D {
    GameObject* object = nullptr;
    std::uint32_t id = 0;
    Motion motion = Motion::Static;
    bool trigger = false;
    bool inWorld = false;
    // Hidden, but still in Bullet's broadphase (filtered out) until the removal queue
    // reaches it.
    bool removalQueued = false;
    // A dynamic body at rest: in the broadphase as a static object.
    bool resting = false;
    bool useGravity = true;
    float inverseMass = 1.0f;
    // The collider as last read, and the world scale its shape was built for.
    Collider3D collider;
    Vec3 builtScale{1.0f};
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> body;

    // World pose of the shape (the collider's centre) and of the object.
    Vec3 origin{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 velocity{0.0f};
    // Dynamic: where the step started, the push gathered by the solver, steps of rest.
    Vec3 stepStart{0.0f};
    Vec3 push{0.0f};
    int stillSteps = 0;
    // Index in the movers list, or -1.
    int moverSlot = -1;
    // The step number in which it last moved (took part in the narrowphase).
    std::uint64_t simulatedStep = 0;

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
};

class World3D {
public:
    explicit World3D(Scene& scene);
    ~World3D();

    void show(GameObject& object);
    void hide(GameObject& object);
    void step(float dt);
    const std::vector<ContactEvent>& events() const { return events_; }

    std::size_t colliderCount() const { return inWorld_; }
    std::size_t moverCount() const { return movers_.size(); }
    const Entry3D* find(const GameObject& object) const;
    // The object is going for good (reclaimed while hidden): drops its entry.
    void forget(const GameObject& object);

private:
    Entry3D* entry(const GameObject& object) const;
    Entry3D& entryFor(GameObject& object);
    // Reads the object's world transform into the entry; rebuilds the shape when the
    // scale changed. Returns true when the shape was rebuilt.
    bool readTransform(Entry3D& e);
    void writeBodyPose(Entry3D& e);
    void insert(Entry3D& e);
    void remove(Entry3D& e);
    // Takes a hidden object out of every pair at once and queues the broadphase removal.
    void detach(Entry3D& e);
    void flushRemovals(std::size_t most);
    void addMover(Entry3D& e);
    void dropMover(Entry3D& e);
    void rest(Entry3D& e);
    void wake(Entry3D& e);
    void wakeRestingIn(const Entry3D& e);
    void wakeRestingPartners(const Entry3D& e);
    // A script (or a parent) moved the object.
    void moved(GameObject& object);
    void gatherTouches();
    void report();

    Scene& scene_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btCollisionWorld> world_;

    // By object id; entries stay for the life of the scene.
    std::vector<std::unique_ptr<Entry3D>> entries_;
    std::vector<Entry3D*> movers_;
    std::vector<Entry3D*> removals_;
    std::size_t removalsDone_ = 0;
    std::size_t inWorld_ = 0;
    std::size_t resting_ = 0;
    std::uint64_t stepNumber_ = 0;

    PairTracker pairs_;
    std::vector<Touch> touches_;
    std::vector<PairKey> touchKeys_;
    std::vector<PairKey> begins_;
    std::vector<PairKey> ends_;
    std::vector<Entry3D*> toRest_;
    std::vector<Entry3D*> toWake_;
    std::vector<GameObject*> movedObjects_;
    std::vector<ContactEvent> events_;
};

}  // namespace pa::physics_detail
