// A navigation agent: walks its object over the scene's navigation mesh toward a
// destination, steering around obstacles and other agents. The component holds plain
// state and requests; the scene's NavWorld plans, steps and moves the object.
//
// Scene key "agent" (every member optional):
//   "agent": {"speed": 3.5, "acceleration": 8, "radius": 0.5, "stoppingDistance": 0,
//             "baseOffset": 0}
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pa {

class ComponentTable;

namespace detail {
class NavWorldImpl;
}

class NavAgent : public ComponentOf<NavAgent> {
public:
    // Top speed, world units per second. Scene-set; may change at run time. [Limit: >= 0]
    float speed = 3.5f;
    // Largest change of velocity, world units per second squared. [Limit: >= 0]
    float acceleration = 8.0f;
    // Body radius that other agents keep clear of, world units. The clearance from walls
    // and obstacles is the mesh's own agentRadius. [Limit: > 0]
    float radius = 0.5f;
    // The agent stops once its path to the destination is no longer than this, world
    // units. [Limit: >= 0]
    float stoppingDistance = 0.0f;
    // Height of the object's origin above the mesh surface it walks on, world units: half
    // the height of a body whose mesh is centred on the object.
    float baseOffset = 0.0f;
    // Turns the object to face the way it walks (about the up axis) while it moves.
    bool updateRotation = true;

    // Walks to the point of the mesh nearest `worldTarget` and stops within
    // stoppingDistance of it (0.05 units at least); pushed off that spot by others, it walks
    // back. A target farther from the mesh than the mesh's snapDistance keeps the old
    // destination (and warns once per agent). Remembered while the agent is disabled or its
    // object hidden; with no mesh in the scene it is ignored.
    void setDestination(Vec3 worldTarget);
    // The point on the mesh the agent walks to or rests at (the point as asked until the
    // scene's navigation has met the agent).
    Vec3 destination() const { return destination_; }
    bool hasDestination() const { return hasDestination_; }

    // A disabled agent stands still where it is and keeps its destination; enabling it
    // again places it at its object's position and walks on.
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }

    // World units per second, as of the last frame that moved the agents (a frame of zero
    // time leaves it as it was); exactly zero once it has arrived, and while disabled,
    // hidden or off the mesh.
    Vec3 velocity() const { return velocity_; }
    // Length of the path still to walk, world units (a straight line while the agent is
    // not walking); 0 with no destination.
    float remainingDistance() const;

private:
    friend class detail::NavWorldImpl;

    // The world's bookkeeping.
    struct LinkState {
        detail::NavWorldImpl* world = nullptr;
        // Index in the world's crowd, or -1 when not walking on the mesh.
        int crowdIndex = -1;
        // The object's world position as the world last put or found it.
        Vec3 lastPlaced{0.0f};
        // Could not be placed at lastPlaced (too far from the mesh).
        bool offMesh = false;
        // At rest at its destination, on the mesh at restAt.
        bool arrived = false;
        Vec3 restAt{0.0f};
        // The destination's mesh polygon; false: destination not yet matched to the mesh.
        bool destinationOnMesh = false;
        std::uint64_t destinationPolygon = 0;
        // The point last asked for that gave the destination (asking again is free).
        Vec3 asked{0.0f};
        // The values last handed to the crowd.
        float appliedSpeed = 0.0f, appliedAcceleration = 0.0f, appliedRadius = 0.0f;
        bool warnedOffMesh = false;
        bool warnedDestination = false;
    };
    // A copy (a spawned object's agent) starts unknown to every world, which adopts it when
    // its object is shown.
    struct Link : LinkState {
        Link() = default;
        Link(const Link&) : LinkState() {}
        Link& operator=(const Link&) = delete;
        void reset() { static_cast<LinkState&>(*this) = LinkState(); }
    };

    Vec3 destination_{0.0f};
    bool hasDestination_ = false;
    bool enabled_ = true;
    Vec3 velocity_{0.0f};
    float remaining_ = 0.0f;
    Link link_;
};

// Registers the scene key "agent".
void registerNavComponents(ComponentTable& table);

}  // namespace pa
