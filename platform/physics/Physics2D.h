// The 2D physics world of the UI canvas, on Box2D: boxes (Collider2D) on objects whose
// world x and y are canvas units, with kinematic and dynamic bodies (Body2D). 100 canvas
// units are one Box2D metre; gravity is 9.81 m/s^2 down the canvas's y axis, times each
// body's gravity scale.
//
// Contacts. A pair counts only when at least one of its objects has a body. Each step
// gives CollisionBegin2D for every pair of two solid colliders that started touching,
// then Stay2D for every overlapping pair with a trigger, each sorted by (lower object
// id, higher object id). Hiding an object takes it out of the world with no report and
// forgets its pairs, so it begins afresh when shown again.
//
// Motion. Kinematic bodies and static colliders follow their objects: the world reads
// their transforms every step (a canvas holds a few dozen colliders, so it polls rather
// than tracking moves). Dynamic bodies move under gravity and collisions and write their
// positions back (x and y; z is kept); none of them spins, and a script that moves one
// teleports it. Box2D itself never pairs a kinematic body with a static or kinematic
// one, so those pairs are tested here.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/physics/Contacts.h"
#include "platform/physics/PhysicsComponents.h"

namespace pa {

namespace physics_detail {
class World2D;
}

class Physics2D : public SceneListener {
public:
    // Registers with `scene` and adds every active object that has a Collider2D. The scene
    // must outlive this world.
    explicit Physics2D(Scene& scene);
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // Advances by `dt` scaled seconds (the engine's kPhysicsStep). [Limit: dt >= 0]
    void step(float dt);

    // The events of the last step, in the order described above.
    const std::vector<ContactEvent>& contacts() const;

    void onObjectShown(GameObject& object) override;
    void onObjectHidden(GameObject& object) override;
    void onObjectDestroyed(GameObject& object) override;

    // Colliders in the world (shown objects with a Collider2D).
    std::size_t colliderCount() const;

private:
    Scene& scene_;
    std::unique_ptr<physics_detail::World2D> world_;
};

}  // namespace pa
