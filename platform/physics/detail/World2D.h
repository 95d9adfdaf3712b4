// Module-private. The Box2D world behind Physics2D.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/physics/Contacts.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/detail/PairTracker.h"

namespace pa::physics_detail {

// Where a body sits, in Box2D metres and radians.
struct Pose2D {
    b2Vec2 position{0.0f, 0.0f};
    float angle = 0.0f;
    bool operator==(const Pose2D& o) const {
        return position.x == o.position.x && position.y == o.position.y && angle == o.angle;
    }
};

struct Entry2D {
    GameObject* object = nullptr;
    std::uint32_t id = 0;
    b2BodyType type = b2_staticBody;
    bool inWorld = false;
    Collider2D collider;
    Vec3 builtScale{1.0f};
    b2Body* body = nullptr;
    b2Fixture* fixture = nullptr;
    // The pose last given to Box2D or written to the object.
    Pose2D pose;
    // The object's pose or scale is one Box2D may not see (kMaxPhysics2DCoordinate): the
    // body is disabled and touches nothing.
    bool outOfReach = false;
    int slot = -1;
};

class World2D {
public:
    explicit World2D(Scene& scene);
    ~World2D();

    void show(GameObject& object);
    void hide(GameObject& object);
    void step(float dt);
    const std::vector<ContactEvent>& events() const { return events_; }
    // The object is going for good (reclaimed while hidden): drops its body.
    void forget(const GameObject& object);
    std::size_t colliderCount() const { return shown_.size(); }

private:
    struct Found {
        PairKey key;
        bool trigger;
    };

    Entry2D* entry(const GameObject& object) const;
    Pose2D readPose(const Entry2D& e) const;
    void buildFixture(Entry2D& e, Vec3 scale);
    void followObject(Entry2D& e);
    void findKinematicPairs(Entry2D& e);
    void addFound(const Entry2D& x, const Entry2D& y, bool trigger);

    // Keeps Box2D from pairing a dynamic box with more than kMaxBodyTouches other solid
    // dynamic boxes: bodies heaped at one point would make contacts by the square of their
    // number.
    struct HeapFilter : b2ContactFilter {
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    };

    HeapFilter heapFilter_;
    b2World world_;
    std::vector<std::unique_ptr<Entry2D>> entries_;
    std::vector<Entry2D*> shown_;
    std::vector<Found> found_;
    std::vector<PairKey> solid_;
    std::vector<PairKey> solidBefore_;
    std::vector<ContactEvent> events_;
};

}  // namespace pa::physics_detail
