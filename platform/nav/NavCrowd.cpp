/*
 * Wraps a DetourCrowd and keeps a Member record beside each of its agents, both addressed by the
 * same index. The record holds what the crowd can't give back: the owner's index slot, the
 * parameters as asked and the latest target. Requests either slide an existing path, wait for a
 * plan under way or start a new one, and update() settles the waiting ones after the step. The
 * record is also what lets grow() rebuild the crowd at a larger size.
 */
#include "platform/nav/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <string>

#include "platform/core/Error.h"
#include "platform/core/GlmConvert.h"

namespace pa {

namespace {

// Doubling from 64 lands exactly on kMaxCapacity after seven growths, so the ceiling is never
// overshot.
constexpr int kFirstCapacity = 64;
// A target that moved less than this (units) is slid along the mesh instead of re-planned:
// a unit chasing another re-targets every frame.
constexpr float kNudge = 1.5f;
// A ceiling well inside the 16-bit agent numbers of DetourCrowd's neighbour grid.
constexpr int kMaxCapacity = 8192;

// One pass of 15 velocity samples, looking at neighbours within five radii: two hundred
// units in a lane battle stay inside a millisecond.
dtObstacleAvoidanceParams avoidanceParams() {
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.5f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    // 7 divisions on 2 rings plus the centre make the 15 samples; a depth of 1 means they are not
    // refined around the best one.
    p.adaptiveDivs = 7;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 1;
    return p;
}

// Ranges scale with the body: a radius of 0.5 looks for neighbours within 2.5 units and shortcuts
// its path within 15. `avoid` changes nothing but the obstacle avoidance flag.
dtCrowdAgentParams toDetour(const CrowdAgentParams& in, bool avoid) {
    dtCrowdAgentParams p{};
    p.radius = in.radius;
    p.height = in.height;
    p.maxSpeed = in.speed;
    p.maxAcceleration = in.acceleration;
    p.collisionQueryRange = in.radius * 5.0f;
    p.pathOptimizationRange = in.radius * 30.0f;
    p.separationWeight = 0.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (avoid) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

Vec3 toVec(const float* v) {
    return Vec3(v[0], v[1], v[2]);
}

// True from the request until the crowd has either a valid path or a failure.
bool planning(unsigned char targetState) {
    return targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

NavCrowd::NavCrowd(const NavMesh& mesh) : mesh_(mesh) {
    create(kFirstCapacity);
}

NavCrowd::~NavCrowd() {
    dtFreeCrowd(crowd_);
}

void NavCrowd::create(int capacity) {
    crowd_ = dtAllocCrowd();
    // Sizes the crowd's neighbour grid and its search box for placing agents; a mesh made for
    // radius 0.3 still gets 0.5.
    float maxRadius = std::max(mesh_.settings().agentRadius, 0.5f);
    if (!crowd_ || !crowd_->init(capacity, maxRadius, &mesh_.detour())) {
        dtFreeCrowd(crowd_);
        // Cleared because a failure during grow() leaves this object alive, and its destructor
        // would free the crowd a second time.
        crowd_ = nullptr;
        throw EngineError("navigation: out of memory for " + std::to_string(capacity) + " agents");
    }
    dtObstacleAvoidanceParams p = avoidanceParams();
    // Slot 0 is the one toDetour() selects through obstacleAvoidanceType.
    crowd_->setObstacleAvoidanceParams(0, &p);
    members_.assign(static_cast<std::size_t>(capacity), Member{});
}

void NavCrowd::grow() {
    // Carry every member over to a crowd twice the size; plans are made afresh.
    struct Carried {
        Member member;
        float pos[3], vel[3], dvel[3], nvel[3];
    };
    std::vector<Carried> carried;
    for (std::size_t i = 0; i < members_.size(); ++i) {
        if (!members_[i].slot) continue;
        const dtCrowdAgent* ag = crowd_->getAgent(static_cast<int>(i));
        Carried c{members_[i], {}, {}, {}, {}};
        dtVcopy(c.pos, ag->npos);
        dtVcopy(c.vel, ag->vel);
        dtVcopy(c.dvel, ag->dvel);
        dtVcopy(c.nvel, ag->nvel);
        carried.push_back(c);
    }
    int capacity = static_cast<int>(members_.size()) * 2;
    // Agent pointers into the old crowd die here, so all that must survive has to be in `carried`
    // by now.
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    create(capacity);
    count_ = 0;
    for (Carried& c : carried) {
        dtCrowdAgentParams p = toDetour(c.member.params, c.member.avoid);
        int index = crowd_->addAgent(c.pos, &p);
        members_[static_cast<std::size_t>(index)] = c.member;
        *c.member.slot = index;
        ++count_;
        // addAgent() starts an agent at rest; without its velocities restored, a walking unit
        // would visibly stall whenever the crowd grew.
        dtCrowdAgent* ag = crowd_->getEditableAgent(index);
        dtVcopy(ag->vel, c.vel);
        dtVcopy(ag->dvel, c.dvel);
        dtVcopy(ag->nvel, c.nvel);
        if (c.member.hasTarget) plan(index);
    }
}

bool NavCrowd::add(Vec3 onMesh, const CrowdAgentParams& params, int* slot) {
    *slot = -1;
    // Growth comes before addAgent(), which fails on a full crowd: the 65th agent doubles 64
    // places to 128, while at 8192 the call is refused.
    if (count_ == static_cast<int>(members_.size())) {
        if (count_ >= kMaxCapacity) return false;
        grow();
    }
    const float pos[3] = {onMesh.x, onMesh.y, onMesh.z};
    // Standing with no target, it has nothing to steer around.
    dtCrowdAgentParams p = toDetour(params, false);
    int index = crowd_->addAgent(pos, &p);
    if (index < 0) return false;
    Member& m = members_[static_cast<std::size_t>(index)];
    m = Member{};
    // The address is kept and written to later, so the caller's int must stay where it is until
    // remove().
    m.slot = slot;
    m.params = params;
    m.avoid = false;
    *slot = index;
    ++count_;
    return true;
}

// Takes the slot rather than the index so that it can be set to -1, which also makes a second call
// harmless. The freed index may go to a later agent.
void NavCrowd::remove(int* slot) {
    if (*slot < 0) return;
    crowd_->removeAgent(*slot);
    members_[static_cast<std::size_t>(*slot)] = Member{};
    *slot = -1;
    --count_;
}

void NavCrowd::setParams(int index, const CrowdAgentParams& params) {
    Member& m = members_[static_cast<std::size_t>(index)];
    m.params = params;
    // Uses the member's current avoidance, so a speed change doesn't switch it back on for a
    // stopped agent.
    dtCrowdAgentParams p = toDetour(params, m.avoid);
    crowd_->updateAgentParameters(index, &p);
}

// With a valid path, a target 1 unit from the present one is slid; while planning, it is deferred;
// 2 units away, it is planned anew. The valid case measures from the last slid position, so small
// steps can go on without a new plan. The planning case measures from m.planned, which stays put,
// so drift adds up and restarts the plan at 1.5 units.
void NavCrowd::requestTarget(int index, NavPolyRef polygon, Vec3 target) {
    Member& m = members_[static_cast<std::size_t>(index)];
    // Read before the flag is overwritten: an agent that had no target has no path to slide and
    // goes straight to plan().
    bool had = m.hasTarget;
    m.hasTarget = true;
    m.polygon = polygon;
    m.target = target;
    setAvoidance(index, true);
    const dtCrowdAgent* ag = crowd_->getAgent(index);
    if (had && ag->state == DT_CROWDAGENT_STATE_WALKING) {
        if (ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
            pa::distance(toVec(ag->targetPos), target) < kNudge &&
            nudgeTarget(index, polygon, target)) {
            m.deferred = false;
            return;
        }
        // A plan to nearly the same spot is under way: let it finish, then slide its end.
        if (planning(ag->targetState) && pa::distance(m.planned, target) < kNudge) {
            m.deferred = true;
            return;
        }
    }
    plan(index);
}

// Sends the latest stored target, so any deferred one is covered and its flag is dropped.
void NavCrowd::plan(int index) {
    Member& m = members_[static_cast<std::size_t>(index)];
    const float t[3] = {m.target.x, m.target.y, m.target.z};
    crowd_->requestMoveTarget(index, static_cast<dtPolyRef>(m.polygon), t);
    m.planned = m.target;
    m.deferred = false;
}

// The corridor may already have been altered when this returns false, so the caller must follow
// with plan(), as both do. The end counts as reached within 0.01 units on the ground plane (1e-4
// squared) and on the requested polygon.
bool NavCrowd::nudgeTarget(int index, NavPolyRef polygon, Vec3 to) {
    const float target[3] = {to.x, to.y, to.z};
    const auto ref = static_cast<dtPolyRef>(polygon);
    dtCrowdAgent* ag = crowd_->getEditableAgent(index);
    if (ag->state != DT_CROWDAGENT_STATE_WALKING || ag->targetState != DT_CROWDAGENT_TARGET_VALID)
        return false;
    if (!ag->corridor.moveTargetPosition(target, &mesh_.query(), crowd_->getFilter(0)))
        return false;
    // Blocked on the way (the target went round a wall): plan afresh.
    if (ag->corridor.getLastPoly() != ref || dtVdist2DSqr(ag->corridor.getTarget(), target) > 1e-4f)
        return false;
    // The crowd keeps its own copy of the target beside the corridor's; both must agree, since
    // view() and the next nudge measure from targetPos.
    ag->targetRef = ref;
    dtVcopy(ag->targetPos, ag->corridor.getTarget());
    return true;
}

void NavCrowd::setAvoidance(int index, bool on) {
    Member& m = members_[static_cast<std::size_t>(index)];
    if (m.avoid == on) return;
    m.avoid = on;
    dtCrowdAgentParams p = toDetour(m.params, on);
    crowd_->updateAgentParameters(index, &p);
}

void NavCrowd::stop(int index) {
    Member& m = members_[static_cast<std::size_t>(index)];
    m.hasTarget = false;
    m.deferred = false;
    crowd_->resetMoveTarget(index);
    dtCrowdAgent* ag = crowd_->getEditableAgent(index);
    // Dropping the target alone would let the agent coast to rest at its acceleration limit.
    dtVset(ag->vel, 0.0f, 0.0f, 0.0f);
    dtVset(ag->dvel, 0.0f, 0.0f, 0.0f);
    dtVset(ag->nvel, 0.0f, 0.0f, 0.0f);
    setAvoidance(index, false);
}

// Planning advances only inside the crowd's step, so deferred targets are looked at after it. One
// still planning waits for another step; a finished plan has its end slid to the latest target,
// and a failed plan or blocked slide is replaced by a new plan.
void NavCrowd::update(float dt) {
    crowd_->update(dt, nullptr);
    for (std::size_t i = 0; i < members_.size(); ++i) {
        Member& m = members_[i];
        if (!m.slot || !m.deferred) continue;
        int index = static_cast<int>(i);
        unsigned char state = crowd_->getAgent(index)->targetState;
        if (planning(state)) continue;
        m.deferred = false;
        if (state != DT_CROWDAGENT_TARGET_VALID || !nudgeTarget(index, m.polygon, m.target))
            plan(index);
    }
}

// Adds up the legs through the known corners: from (0,0,0) by (3,0,0) to (3,0,4) is 3 + 4 = 7. The
// crowd keeps just the next few corners, so on a long path the last one falls short of the target
// and the rest is a straight line.
CrowdAgentView NavCrowd::view(int index) const {
    const dtCrowdAgent* ag = crowd_->getAgent(index);
    CrowdAgentView v;
    v.position = toVec(ag->npos);
    v.velocity = toVec(ag->vel);
    v.pathReady =
        ag->state == DT_CROWDAGENT_STATE_WALKING && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
    Vec3 target = toVec(ag->targetPos);
    Vec3 from = v.position;
    float length = 0.0f;
    for (int i = 0; i < ag->ncorners; ++i) {
        Vec3 corner = toVec(&ag->cornerVerts[i * 3]);
        length += pa::distance(from, corner);
        from = corner;
    }
    // The corners come from the step; a target slid since then leaves them short of it.
    v.cornersReachTarget =
        ag->ncorners == 0 ||
        ((ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) != 0 &&
         dtVdistSqr(&ag->cornerVerts[(ag->ncorners - 1) * 3], ag->targetPos) < 1e-4f);
    // With no corners the length is the straight line alone, though cornersReachTarget is true.
    if (!v.cornersReachTarget || ag->ncorners == 0) length += pa::distance(from, target);
    v.remaining = length;
    return v;
}

}  // namespace pa
