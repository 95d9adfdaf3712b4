/*
 * Keeps a scene's agents walking: it owns the mesh and the crowd, and carries state between them
 * and the agents' objects. An agent is linked to the world when its object is first shown and
 * stays listed until the object is destroyed; sync and update move it in and out of the crowd
 * meanwhile. Each update first handles agents that were moved or changed, then steps the crowd
 * once, then writes the results back. The position last written, kept in the agent's link, is how
 * a move by a script is told from the world's own.
 */
#include "platform/nav/NavWorld.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Constants.h"
#include "platform/core/GameObject.h"
#include "platform/core/GlmConvert.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSection.h"
#include "platform/nav/detail/NavWorldImpl.h"
#include "platform/scene/DataNode.h"

namespace pa {

namespace detail {

namespace {

// A script moved the object when it stands farther than this from where the world left
// it (squared world units); read-back through parent transforms stays well inside.
constexpr float kMovedSq = 1e-6f;
// A new destination this close to the old one (squared) changes nothing.
constexpr float kSameTargetSq = 1e-8f;
// Arrival within this much path when the stopping distance is 0, world units.
constexpr float kArrive = 0.05f;
// Slower than this (units/s) reads as standing still.
constexpr float kRestSpeed = 1e-3f;
// Warnings after this many are summed up in one line.
constexpr int kMaxWarnings = 20;

// Very large coordinates can need more than 96 characters; snprintf then cuts the text short
// instead of overrunning the buffer.
std::string describe(Vec3 p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x),
                  static_cast<double>(p.y), static_cast<double>(p.z));
    return buf;
}

// The mesh and crowd work with the point at the feet. With a baseOffset of 1, an object at y = 1
// has its feet at y = 0; afterStep adds the offset back.
Vec3 feetOf(const NavAgent& agent, Vec3 objectPosition) {
    return objectPosition - Vec3(0.0f, agent.baseOffset, 0.0f);
}

}  // namespace

// Without a section both mesh_ and crowd_ stay null. They are set together, so a test of mesh_
// also guards the uses of crowd_.
NavWorldImpl::NavWorldImpl(Scene& scene, const DataNode* section,
                           std::vector<std::string>& warnings)
    : scene_(scene), warnings_(warnings) {
    if (section) {
        NavBuildInput input = readNavigationSection(*section, scene);
        mesh_ = NavMesh::build(input, *section);
        crowd_ = std::make_unique<NavCrowd>(*mesh_);
    }
}

NavWorldImpl::~NavWorldImpl() {
    // The agents belong to their objects and can outlive this world, so their links must not keep
    // pointing at it.
    for (NavAgent* a : agents_) {
        a->link_.reset();
        a->velocity_ = Vec3(0.0f);
    }
}

// With the limit at 20, warnings 1 to 19 are appended in full, the 20th is replaced by the closing
// notice and later ones are only counted.
void NavWorldImpl::warn(const std::string& message) {
    ++warningCount_;
    if (warningCount_ < kMaxWarnings)
        warnings_.push_back("scene \"" + scene_.name() + "\": " + message);
    else if (warningCount_ == kMaxWarnings)
        warnings_.push_back("scene \"" + scene_.name() +
                            "\": further navigation warnings left out");
}

void NavWorldImpl::objectShown(GameObject& object) {
    NavAgent* a = object.get<NavAgent>();
    if (!a) return;
    if (!a->link_.world) {
        a->link_.world = this;
        agents_.push_back(a);
        if (!mesh_ && !warnedNoMesh_) {
            warnedNoMesh_ = true;
            warn("agent \"" + object.path() +
                 "\" has no navigation mesh to walk on (the scene has no \"navigation\" "
                 "section); agents stay put");
        }
        // This comes before sync, so that joining the crowd can request a destination that is
        // already on the mesh.
        matchDestination(*a);
    }
    // An agent of another world (a second world on the same scene) is left to it.
    if (a->link_.world == this) sync(*a);
}

// A hidden agent leaves the crowd but stays in agents_ with its destination, so that showing it
// again resumes the walk.
void NavWorldImpl::objectHidden(GameObject& object) {
    NavAgent* a = object.get<NavAgent>();
    if (a && a->link_.world == this) sync(*a);
}

// Handles a destination not yet matched to this mesh. It is cleared first, so if snapping fails,
// or there is no mesh, the agent ends up with no destination instead of an unchecked point.
void NavWorldImpl::matchDestination(NavAgent& a) {
    if (!a.hasDestination_ || a.link_.destinationOnMesh) return;
    Vec3 requested = a.destination_;
    a.hasDestination_ = false;
    if (mesh_) setDestination(a, requested);
}

void NavWorldImpl::setDestination(NavAgent& a, Vec3 target) {
    if (!mesh_) return;
    auto& link = a.link_;
    // Compares with the point last asked for, before snapping, so a script that repeats its target
    // each frame does not pay for a mesh query.
    if (a.hasDestination_ && link.destinationOnMesh &&
        pa::dot(target - link.asked, target - link.asked) < kSameTargetSq)
        return;
    Vec3 onMesh;
    NavPolyRef polygon = 0;
    if (!mesh_->snap(target, onMesh, polygon)) {
        if (!link.warnedDestination) {
            link.warnedDestination = true;
            warn("destination " + describe(target) + " of agent \"" + a.object().path() +
                 "\" is off the navigation mesh; it keeps its old destination");
        }
        return;
    }
    // Different requests can snap to the same mesh point. The path and arrival state are then
    // kept, but the new request is still remembered for the quick test above.
    bool same = a.hasDestination_ && link.destinationOnMesh &&
                pa::dot(onMesh - a.destination_, onMesh - a.destination_) < kSameTargetSq;
    link.asked = target;
    if (same) return;
    a.destination_ = onMesh;
    a.hasDestination_ = true;
    link.destinationOnMesh = true;
    link.destinationPolygon = polygon;
    link.arrived = false;
    // A straight-line estimate that stands until the next crowd step supplies the path length.
    a.remaining_ = pa::distance(feetOf(a, a.object().position()), onMesh);
    // An agent outside the crowd only stores the destination; join requests it later.
    if (link.crowdIndex >= 0) crowd_->requestTarget(link.crowdIndex, polygon, onMesh);
}

void NavWorldImpl::setEnabled(NavAgent& a, bool on) {
    a.enabled_ = on;
    sync(a);
}

bool NavWorldImpl::wantsToWalk(const NavAgent& a) const {
    return mesh_ && a.enabled_ && a.object().active();
}

// Brings crowd membership in line with wantsToWalk, and changes nothing when they already agree. A
// join that fails leaves crowdIndex negative, so a later call tries again.
void NavWorldImpl::sync(NavAgent& a) {
    bool want = wantsToWalk(a);
    bool walking = a.link_.crowdIndex >= 0;
    if (want && !walking) join(a);
    if (!want && walking) leave(a);
    if (!want) a.velocity_ = Vec3(0.0f);
}

CrowdAgentParams NavWorldImpl::paramsOf(const NavAgent& a) const {
    CrowdAgentParams p;
    // Scripts may write anything; the crowd needs sane numbers.
    p.radius = a.radius >= 0.01f ? std::min(a.radius, kMaxNavAgentRadius) : 0.01f;
    // Height comes from the mesh settings, because the mesh was built for that headroom.
    p.height = mesh_->settings().agentHeight;
    p.speed = std::max(a.speed, 0.0f);
    p.acceleration = std::max(a.acceleration, 0.0f);
    return p;
}

void NavWorldImpl::applyParams(NavAgent& a) {
    auto& link = a.link_;
    // The raw script values are compared, not the clamped ones, so the crowd is told only when a
    // script has written something new.
    if (link.appliedSpeed == a.speed && link.appliedAcceleration == a.acceleration &&
        link.appliedRadius == a.radius)
        return;
    link.appliedSpeed = a.speed;
    link.appliedAcceleration = a.acceleration;
    link.appliedRadius = a.radius;
    crowd_->setParams(link.crowdIndex, paramsOf(a));
}

// Needs a mesh and an agent that is not in the crowd. The object itself does not move here;
// afterStep places it on the mesh after the next step.
void NavWorldImpl::join(NavAgent& a) {
    auto& link = a.link_;
    Vec3 position = a.object().position();
    // Recorded even if joining fails below, so that update retries only after a further move and
    // not on every frame.
    link.lastPlaced = position;
    link.arrived = false;
    a.velocity_ = Vec3(0.0f);
    Vec3 onMesh;
    NavPolyRef polygon = 0;
    if (!mesh_->snap(feetOf(a, position), onMesh, polygon)) {
        link.offMesh = true;
        if (!link.warnedOffMesh) {
            link.warnedOffMesh = true;
            warn("agent \"" + a.object().path() + "\" at " + describe(position) +
                 " is off the navigation mesh; it stays put until moved onto it");
        }
        return;
    }
    // A full crowd is treated like a spot off the mesh: the agent waits with offMesh set.
    if (!crowd_->add(onMesh, paramsOf(a), &link.crowdIndex)) {
        link.offMesh = true;
        if (!link.warnedOffMesh) {
            link.warnedOffMesh = true;
            warn("too many agents walking; agent \"" + a.object().path() + "\" stays put");
        }
        return;
    }
    link.offMesh = false;
    link.appliedSpeed = a.speed;
    link.appliedAcceleration = a.acceleration;
    link.appliedRadius = a.radius;
    if (a.hasDestination_ && link.destinationOnMesh)
        crowd_->requestTarget(link.crowdIndex, link.destinationPolygon, a.destination_);
}

void NavWorldImpl::objectDestroyed(GameObject& object) {
    NavAgent* a = object.get<NavAgent>();
    if (!a || a->link_.world != this) return;
    // The crowd slot has to be given up before the link is reset, since the reset discards the
    // index needed to remove it.
    if (a->link_.crowdIndex >= 0) leave(*a);
    agents_.erase(std::remove(agents_.begin(), agents_.end(), a), agents_.end());
    a->link_.reset();
}

// The destination is left alone, so a later join can request it again.
void NavWorldImpl::leave(NavAgent& a) {
    crowd_->remove(&a.link_.crowdIndex);
    a.link_.arrived = false;
    a.velocity_ = Vec3(0.0f);
}

void NavWorldImpl::update(float dt) {
    if (!mesh_) return;
    for (NavAgent* a : agents_) {
        if (!wantsToWalk(*a)) continue;
        auto& link = a->link_;
        Vec3 position = a->object().position();
        Vec3 d = position - link.lastPlaced;
        bool moved = pa::dot(d, d) > kMovedSq;
        if (link.crowdIndex < 0) {
            // Off the mesh: try again once a script has moved it.
            if (moved || !link.offMesh) join(*a);
            continue;
        }
        if (moved) {
            // Teleported by a script: walk on from the new spot.
            leave(*a);
            join(*a);
            // Nothing more to apply: join has just passed on the current parameters, or has left
            // the agent out of the crowd if the new spot is off the mesh.
            continue;
        }
        applyParams(*a);
        if (link.arrived && a->hasDestination_) {
            // Pushed off its spot by others: walk back.
            Vec3 at = crowd_->view(link.crowdIndex).position;
            // Small nudges are tolerated: with a radius of 0.4, the agent walks back only once it
            // is more than 0.4 units from where it came to rest.
            if (pa::distance(at, link.restAt) > std::max(a->radius, 0.01f)) {
                link.arrived = false;
                crowd_->requestTarget(link.crowdIndex, link.destinationPolygon, a->destination_);
            }
        }
    }
    // With dt at 0, joins, teleports and parameter changes above have still been handled; only the
    // step and the write-back are skipped.
    if (dt <= 0.0f || crowd_->size() == 0) return;
    crowd_->update(dt);
    for (NavAgent* a : agents_)
        if (a->link_.crowdIndex >= 0) afterStep(*a);
}

void NavWorldImpl::afterStep(NavAgent& a) {
    auto& link = a.link_;
    CrowdAgentView v = crowd_->view(link.crowdIndex);
    Vec3 placed = v.position + Vec3(0.0f, a.baseOffset, 0.0f);
    // Measured from the last position written, so slow drift adds up. At 0.0004 units a step, the
    // third step reaches 0.0012, passes the 0.001 threshold and is written.
    Vec3 d = placed - link.lastPlaced;
    if (pa::dot(d, d) > kMovedSq) {
        a.object().setPosition(placed);
        // Read back instead of copying placed, because conversion through parent transforms can
        // round the value, and update compares against what the object reports.
        link.lastPlaced = a.object().position();
    }
    bool slow = pa::dot(v.velocity, v.velocity) < kRestSpeed * kRestSpeed;
    // Only horizontal motion sets the heading. Near standstill the direction is meaningless, so
    // the rotation is kept.
    Vec3 flat(v.velocity.x, 0.0f, v.velocity.z);
    if (a.updateRotation && pa::dot(flat, flat) > kRestSpeed * kRestSpeed)
        a.object().setRotation(lookRotation(flat));
    if (!a.hasDestination_) {
        a.remaining_ = 0.0f;
        a.velocity_ = slow ? Vec3(0.0f) : v.velocity;
        return;
    }
    if (link.arrived) {
        a.remaining_ = pa::distance(v.position, a.destination_);
        a.velocity_ = Vec3(0.0f);
        return;
    }
    a.remaining_ = v.remaining;
    // The remaining length counts for arrival only once the path is ready and its corners reach
    // the target; before that, a small value need not mean the agent is close.
    bool finalStretch = v.pathReady && v.cornersReachTarget;
    if (finalStretch && v.remaining <= std::max(a.stoppingDistance, kArrive)) {
        crowd_->stop(link.crowdIndex);
        link.arrived = true;
        // The resting place can be short of the destination by the stopping distance, so later
        // pushes are measured from here and not from the destination.
        link.restAt = v.position;
        a.velocity_ = Vec3(0.0f);
        return;
    }
    // Within the crowd's slow-down circle, walk straight in.
    crowd_->setAvoidance(link.crowdIndex,
                         !(finalStretch && v.remaining < 2.0f * std::max(a.radius, 0.01f)));
    a.velocity_ = slow ? Vec3(0.0f) : v.velocity;
}

}  // namespace detail

// impl_ is built in the initialiser list, so section data that throws does so before the listener
// is registered. Objects already active are then passed in by hand, as if they had just been
// shown.
NavWorld::NavWorld(Scene& scene, const DataNode* navigationSection,
                   std::vector<std::string>& warnings)
    : scene_(scene),
      impl_(std::make_unique<detail::NavWorldImpl>(scene, navigationSection, warnings)) {
    scene.addListener(this);
    for (GameObject* o : scene.objects())
        if (o->active()) impl_->objectShown(*o);
}

NavWorld::~NavWorld() {
    // Runs before impl_ is destroyed, so no scene callback can reach it while it is being torn
    // down.
    scene_.removeListener(this);
}

void NavWorld::update(float dt) {
    impl_->update(dt);
}

bool NavWorld::hasMesh() const {
    return impl_->mesh() != nullptr;
}

bool NavWorld::nearestOnMesh(Vec3 point, Vec3& onMesh) const {
    NavPolyRef polygon = 0;
    // Without a mesh, the && stops before snap and onMesh is left untouched.
    return impl_->mesh() && impl_->mesh()->snap(point, onMesh, polygon);
}

void NavWorld::onObjectShown(GameObject& object) {
    impl_->objectShown(object);
}

void NavWorld::onObjectHidden(GameObject& object) {
    impl_->objectHidden(object);
}

void NavWorld::onObjectDestroyed(GameObject& object) {
    impl_->objectDestroyed(object);
}

}  // namespace pa
