// The 3D physics world of a scene: trigger-style contact reports between colliders, and
// kinematic and dynamic bodies (see PhysicsComponents.h).
//
// Words. This module's words, and what physics engines commonly call the same:
//   trigger                 sensor: a collider that reports contacts and pushes nothing
//   touch                   a contact: two shapes overlapping, or apart by at most the
//                           touch slop (a contact margin of 0.001 units)
//   hears contacts          has contact events enabled: a script overrides a contact hook
//   at rest, rest, wake     asleep, sleep, wake: a dynamic body that stopped moving
//   mover                   an awake body: a kinematic body, or a dynamic body not at rest
//   walker                  a kinematic body that a script moves every step (a character)
//   still object            a static collider or a body at rest
//   mover tree              the dynamic tree (a dynamic AABB tree of fattened boxes)
//   still tree              the static tree (static colliders and sleeping bodies)
//   quiet trigger           a still trigger that no script hears
//   quiet grid              the sensor grid: a loose grid (spatial hash) of quiet triggers,
//                           sleeping trigger bodies among them
//   ball                    a sphere collider, or the bounding sphere about a shape
//   reach                   a bounding sphere's radius; a grid level's looseness
//   push                    position correction: what moves a dynamic body out of a solid
//   lean                    a resting body's support contact with a solid mover, watched so
//                           that the body wakes when the mover leaves it
//   frozen pair             a sleeping contact: kept, unreported, while both sides rest
//
// Contacts. A pair counts only when at least one of its objects has a body; two static
// colliders never report. Trigger and solid colliders report alike. Each step gives, in
// this order: Begin for every pair that newly overlaps, Stay for every overlapping pair
// (the first step included, so a new pair gives Begin and then Stay in the same step),
// End for every pair that stopped overlapping. Within each kind, pairs are sorted by
// (lower object id, higher object id). Hiding an object takes it out of the world at
// once, with no End, and forgets its pairs; showing it again starts afresh.
//
// Rest. A dynamic body that has barely moved for 10 steps (0.2 s) comes to rest: it then
// costs nothing per step, like a static collider, and a pair of two objects at rest
// (a resting body and a static collider, or two resting bodies) gets no Stay while both
// stay at rest. Such a pair is not forgotten: when either side moves again it goes on
// with Stay, or ends with End. A resting body wakes when a script moves it, when a solid
// mover pushes into it, when something it touches is moved by a script, when a static
// collider appears over it or is moved or scaled (by a script or a parent) near it, where
// it was or where it goes, and when something solid it touches hides or parts from it.
// Kinematic bodies never rest: they report Stay every step, standing still or not.
//
// Who hears. Contacts are kept and reported only for pairs of which a side has a script
// that overrides a 3D contact hook (onContactBegin, onContactStay or onContactEnd); the
// scripts of other objects would do nothing with them, so no other pair is recorded.
// Likewise a pair's Stay is reported only when a side's script overrides onContactStay,
// and its End only when a side's script overrides onContactEnd.
// Rest and wake follow the same rules either way.
//
// How it costs. The world tests its shapes itself (Bullet only two boxes). The
// broadphase is two box trees and a grid: a tree of movers (kinematic bodies and falling
// bodies), and for still objects (static colliders and resting bodies) a tree, and a loose
// grid of cells for the still triggers that no script hears, searched only by movers that
// hear or are solid. A step pairs the movers with each other and with the still places,
// and tests a pair only when someone hears it or a body may be pushed, so only movers cost
// per step, and rest, wake, show and hide move one leaf (many at once rebuild a tree).
// Dynamic bodies are integrated here: gravity, then a few passes pushing them out of the
// solid colliders they touch (splitting the push by mass between two dynamic bodies),
// without restitution or spin. A dynamic body whose own collider is a trigger still lands
// on solid colliders; it just pushes nothing. No continuous collision: a body moving more
// than about its own size in one step (50 units/s for a body 1 unit across) can pass
// through a thin collider.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/physics/Contacts.h"
#include "platform/physics/PhysicsComponents.h"

namespace pa {

namespace physics_detail {
class World3D;
}

class Physics3D : public SceneListener {
public:
    // Registers with `scene` and adds every active object that has a Collider3D. The scene
    // must outlive this world.
    explicit Physics3D(Scene& scene);
    ~Physics3D() override;
    Physics3D(const Physics3D&) = delete;
    Physics3D& operator=(const Physics3D&) = delete;

    // Advances by `dt` scaled seconds (the engine's kPhysicsStep). Reads the transforms of
    // objects moved since the last step, moves the bodies and writes dynamic bodies'
    // positions back to their objects. [Limit: dt >= 0]
    void step(float dt);

    // The events of the last step, in the order described above: the world's own array,
    // unchanged until the next step (shows, hides and spawns in between leave it alone).
    const std::vector<ContactEvent>& contacts() const;

    void onObjectShown(GameObject& object) override;
    void onObjectHidden(GameObject& object) override;
    void onObjectDestroyed(GameObject& object) override;

    // Colliders in the world (shown objects with a Collider3D).
    std::size_t colliderCount() const;
    // Bodies that cost per step: kinematic bodies and dynamic bodies not at rest.
    std::size_t moverCount() const;
    // True when `object` has a dynamic body that is in the world and at rest.
    bool isResting(const GameObject& object) const;
    // Velocity of a dynamic body in units/s (zero for anything else).
    Vec3 velocity(const GameObject& object) const;
    Physics3DCounts counts() const;
    // Grows one of the world's tables that grow with the colliders ahead of need (see
    // GrowAhead.h); returns whether it did. Between frames only.
    bool growAhead();

private:
    Scene& scene_;
    std::unique_ptr<physics_detail::World3D> world_;
};

}  // namespace pa
