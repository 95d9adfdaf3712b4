// The agents walking on the mesh, on DetourCrowd: steering, avoidance and path following.
// The crowd grows as agents join; growing renumbers the agents, so each member is known by
// an index slot that the crowd keeps current. Internal to the nav module.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavMesh.h"

class dtCrowd;

namespace pa {

struct CrowdAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;
    float acceleration = 8.0f;

    bool operator==(const CrowdAgentParams&) const = default;
};

// One member after a step.
struct CrowdAgentView {
    // On the mesh, world units.
    Vec3 position{0.0f};
    // World units per second.
    Vec3 velocity{0.0f};
    // Heading along a complete plan to its target (not still planning, not failed).
    bool pathReady = false;
    // Length of the plan's remaining corners, plus the straight line from the last known
    // corner to the target; world units.
    float remaining = 0.0f;
    // The corners reach the target (remaining is exact, not a lower bound).
    bool cornersReachTarget = false;
};

class NavCrowd {
public:
    explicit NavCrowd(const NavMesh& mesh);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Adds an agent standing at `onMesh` and stores its index in *slot, which the crowd
    // updates whenever it renumbers. False (and *slot = -1) when the crowd is full.
    bool add(Vec3 onMesh, const CrowdAgentParams& params, int* slot);
    void remove(int* slot);
    void setParams(int index, const CrowdAgentParams& params);
    void requestTarget(int index, NavPolyRef polygon, Vec3 target);
    // Drops the target and stops dead.
    void stop(int index);
    // Steering around other agents and walls (on by default, off while stopped). Off for
    // the last steps to a target on the edge of the mesh, which avoidance would keep the
    // agent from reaching.
    void setAvoidance(int index, bool on);
    // [Limit: dt > 0]
    void update(float dt);
    CrowdAgentView view(int index) const;
    int size() const { return count_; }

private:
    struct Member {
        int* slot = nullptr;
        CrowdAgentParams params;
        bool hasTarget = false;
        bool avoid = true;
        // Where the crowd's plan under way leads; a new target close to it waits for it.
        Vec3 planned{0.0f};
        bool deferred = false;
        NavPolyRef polygon = 0;
        Vec3 target{0.0f};
    };

    // Hands the member's target to the crowd's planner.
    void plan(int index);
    // Slides the target of a walking agent to a nearby point; false when it can't.
    bool nudgeTarget(int index, NavPolyRef polygon, Vec3 target);
    void create(int capacity);
    void grow();

    const NavMesh& mesh_;
    dtCrowd* crowd_ = nullptr;
    std::vector<Member> members_;
    int count_ = 0;
};

}  // namespace pa
