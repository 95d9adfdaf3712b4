#include "platform/physics/detail/World3D.h"

#include <algorithm>

#include "platform/physics/detail/Shapes3D.h"
#include "platform/physics/detail/Solver3D.h"

namespace pa::physics_detail {

namespace {

// A gap this small still counts as touching, so that a body lying on the ground (or on
// a kinematic platform) does not flicker between touching and not.
constexpr float kTouchSlop = 0.001f;
// A resting body wakes when a solid mover pushes this deep into it.
constexpr float kWakeDepth = 0.005f;
// A dynamic body that moves less than this per step for kStepsToRest steps comes to rest.
constexpr float kStillDistance = 0.0005f;
constexpr int kStepsToRest = 10;
// Broadphase removals of hidden objects per step: at least this many, or a sixteenth of
// the queue. A frame that hides a thousand apples spreads the tree work over the next
// steps instead of stalling, and any steady rate of hiding keeps the queue bounded.
constexpr std::size_t kMinRemovalsPerStep = 64;
constexpr std::size_t kRemovalQueueShare = 16;

// Movers pair with everything; static colliders and resting bodies only with movers,
// so the broadphase never makes a pair of two still objects.
constexpr int kMoverGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kMoverMask = btBroadphaseProxy::AllFilter;
constexpr int kStillGroup = btBroadphaseProxy::StaticFilter;
constexpr int kStillMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;

Entry3D& entryOf(const btCollisionObject* body) {
    return *static_cast<Entry3D*>(body->getUserPointer());
}

bool sameShape(const Collider3D& x, const Collider3D& y) {
    return x.shape == y.shape && x.size == y.size && x.radius == y.radius && x.height == y.height &&
           x.center == y.center;
}

void placeBody(Entry3D& e) {
    e.body->setWorldTransform(btTransform(toBt(e.rotation), toBt(e.origin)));
}

// Collects the resting bodies whose broadphase boxes meet a query box.
struct RestingCollector : btBroadphaseAabbCallback {
    std::vector<Entry3D*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        Entry3D& e = entryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (e.resting) found.push_back(&e);
        return true;
    }
};

}  // namespace

World3D::World3D(Scene& scene) : scene_(scene) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    world_ =
        std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(), config_.get());
    // Only movers' boxes are refreshed, and only by this class.
    world_->setForceUpdateAllAabbs(false);
    for (GameObject* o : scene_.objects())
        if (o->active()) show(*o);
}

World3D::~World3D() {
    for (auto& e : entries_)
        if (e && e->body->getBroadphaseHandle()) world_->removeCollisionObject(e->body.get());
}

Entry3D* World3D::entry(const GameObject& object) const {
    if (object.id() >= entries_.size()) return nullptr;
    Entry3D* e = entries_[object.id()].get();
    // Template prototypes number their nodes apart from the scene.
    return e && e->object == &object ? e : nullptr;
}

const Entry3D* World3D::find(const GameObject& object) const {
    return entry(object);
}

Entry3D& World3D::entryFor(GameObject& object) {
    if (Entry3D* e = entry(object)) return *e;
    if (object.id() >= entries_.size()) entries_.resize(static_cast<std::size_t>(object.id()) + 1);
    auto& slot = entries_[object.id()];
    slot = std::make_unique<Entry3D>();
    slot->object = &object;
    slot->id = object.id();
    slot->body = std::make_unique<btCollisionObject>();
    slot->body->setUserPointer(slot.get());
    return *slot;
}

bool World3D::readTransform(Entry3D& e) {
    const GameObject& o = *e.object;
    const Vec3 scale = o.lossyScale();
    e.rotation = o.rotation();
    e.origin = o.position() + e.rotation * (e.collider.center * scale);
    if (e.shape && scale == e.builtScale) {
        placeBody(e);
        return false;
    }
    const bool listed = e.body->getBroadphaseHandle() != nullptr;
    if (listed) world_->removeCollisionObject(e.body.get());
    e.shape = makeShape(e.collider, scale);
    e.builtScale = scale;
    e.body->setCollisionShape(e.shape.get());
    placeBody(e);
    if (listed) insert(e);
    return true;
}

void World3D::writeBodyPose(Entry3D& e) {
    e.object->setPosition(e.origin - e.rotation * (e.collider.center * e.builtScale));
}

void World3D::insert(Entry3D& e) {
    const bool still = e.motion == Motion::Static || e.resting;
    int flags =
        still ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    e.body->setCollisionFlags(flags);
    // Bullet's narrowphase skips pairs where neither side is active.
    e.body->forceActivationState(still ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    world_->addCollisionObject(e.body.get(), still ? kStillGroup : kMoverGroup,
                               still ? kStillMask : kMoverMask);
}

void World3D::remove(Entry3D& e) {
    world_->removeCollisionObject(e.body.get());
}

void World3D::detach(Entry3D& e) {
    // A mover leaves its pairs at once. A still object has pairs only with movers, and
    // the touches of hidden objects are dropped, so it just waits for the queue: hiding
    // a thousand apples touches nothing of Bullet's.
    if (e.isMover()) {
        btBroadphaseProxy* proxy = e.body->getBroadphaseHandle();
        proxy->m_collisionFilterGroup = 0;
        proxy->m_collisionFilterMask = 0;
        broadphase_->getOverlappingPairCache()->removeOverlappingPairsContainingProxy(
            proxy, dispatcher_.get());
    }
    e.removalQueued = true;
    removals_.push_back(&e);
}

void World3D::forget(const GameObject& object) {
    Entry3D* e = entry(object);
    if (!e) return;
    if (e->inWorld) hide(*e->object);
    if (e->removalQueued) {
        remove(*e);
        e->removalQueued = false;
        std::replace(removals_.begin() + static_cast<std::ptrdiff_t>(removalsDone_),
                     removals_.end(), e, static_cast<Entry3D*>(nullptr));
    }
    entries_[object.id()].reset();
}

void World3D::flushRemovals(std::size_t most) {
    for (; most > 0 && removalsDone_ < removals_.size(); ++removalsDone_) {
        Entry3D* e = removals_[removalsDone_];
        // Shown again in the meantime, or forgotten.
        if (!e || !e->removalQueued) continue;
        remove(*e);
        e->removalQueued = false;
        --most;
    }
    if (removalsDone_ == removals_.size()) {
        removals_.clear();
        removalsDone_ = 0;
    }
}

void World3D::addMover(Entry3D& e) {
    if (e.isMover()) return;
    e.moverSlot = static_cast<int>(movers_.size());
    movers_.push_back(&e);
}

void World3D::dropMover(Entry3D& e) {
    if (!e.isMover()) return;
    Entry3D* last = movers_.back();
    movers_[static_cast<std::size_t>(e.moverSlot)] = last;
    last->moverSlot = e.moverSlot;
    movers_.pop_back();
    e.moverSlot = -1;
}

void World3D::show(GameObject& object) {
    const Collider3D* collider = object.get<Collider3D>();
    if (!collider) return;
    Entry3D& e = entryFor(object);
    if (e.inWorld) return;
    if (e.removalQueued) {
        remove(e);
        e.removalQueued = false;
    }
    const Body3D* body = object.get<Body3D>();
    e.motion = !body                                   ? Motion::Static
               : body->type == Body3D::Type::Kinematic ? Motion::Kinematic
                                                       : Motion::Dynamic;
    // A collider edited while hidden gets a new shape.
    if (e.shape && !sameShape(e.collider, *collider)) e.shape.reset();
    e.collider = *collider;
    e.trigger = collider->trigger;
    e.useGravity = body ? body->useGravity : true;
    e.inverseMass = body && body->mass > 0.0f ? 1.0f / body->mass : 1.0f;
    e.velocity = Vec3(0.0f);
    e.push = Vec3(0.0f);
    e.stillSteps = 0;
    e.resting = false;
    readTransform(e);
    insert(e);
    e.inWorld = true;
    ++inWorld_;
    object.setTracksMoves(true);
    if (e.motion != Motion::Static) {
        addMover(e);
    } else if (resting_ > 0) {
        // Resting bodies never meet a static collider on their own: look for them.
        wakeRestingIn(e);
    }
}

void World3D::hide(GameObject& object) {
    Entry3D* e = entry(object);
    if (!e || !e->inWorld) return;
    detach(*e);
    e->inWorld = false;
    --inWorld_;
    dropMover(*e);
    if (e->resting) {
        e->resting = false;
        --resting_;
    }
    // What rested on it may have lost its support; a trigger supports nothing.
    const bool solid = !e->trigger;
    pairs_.forget(e->id, [&](std::uint32_t partner) {
        Entry3D* p = entries_[partner].get();
        if (solid && p && p->inWorld && p->resting) wake(*p);
    });
}

void World3D::rest(Entry3D& e) {
    if (!e.inWorld || !e.isAwakeDynamic()) return;
    remove(e);
    e.resting = true;
    ++resting_;
    e.velocity = Vec3(0.0f);
    dropMover(e);
    insert(e);
}

void World3D::wake(Entry3D& e) {
    if (!e.inWorld || !e.resting) return;
    remove(e);
    e.resting = false;
    --resting_;
    e.stillSteps = 0;
    insert(e);
    addMover(e);
    pairs_.reopenPairsOf(e.id);
}

void World3D::wakeRestingIn(const Entry3D& e) {
    btVector3 lo;
    btVector3 hi;
    e.body->getCollisionShape()->getAabb(e.body->getWorldTransform(), lo, hi);
    const btVector3 slop(kTouchSlop, kTouchSlop, kTouchSlop);
    RestingCollector collector;
    broadphase_->aabbTest(lo - slop, hi + slop, collector);
    for (Entry3D* r : collector.found)
        wake(*r);
}

void World3D::wakeRestingPartners(const Entry3D& e) {
    pairs_.forEachPartner(e.id, [&](std::uint32_t partner) {
        Entry3D* p = entries_[partner].get();
        if (p && p->inWorld && p->resting) wake(*p);
    });
}

void World3D::moved(GameObject& object) {
    Entry3D* e = entry(object);
    if (!e || !e->inWorld) return;
    // Kinematic bodies read their transform every step anyway.
    if (e->motion == Motion::Kinematic) return;
    readTransform(*e);
    // Whatever rested against it must look again.
    wakeRestingPartners(*e);
    if (e->motion == Motion::Dynamic) {
        // A teleport: the body keeps its velocity.
        wake(*e);
        e->stillSteps = 0;
        return;
    }
    world_->updateSingleAabb(e->body.get());
    if (resting_ > 0) wakeRestingIn(*e);
}

void World3D::step(float dt) {
    events_.clear();
    ++stepNumber_;
    flushRemovals(
        std::max(kMinRemovalsPerStep, (removals_.size() - removalsDone_) / kRemovalQueueShare));
    scene_.takeMoved(movedObjects_);
    for (GameObject* o : movedObjects_)
        moved(*o);

    for (Entry3D* e : movers_) {
        e->simulatedStep = stepNumber_;
        if (e->motion == Motion::Kinematic) {
            readTransform(*e);
        } else {
            e->stepStart = e->origin;
            integrate(*e, dt);
            placeBody(*e);
        }
        world_->updateSingleAabb(e->body.get());
    }
    world_->computeOverlappingPairs();
    // Bullet keeps contact points from earlier steps and drops one only once it is
    // farther apart than a small threshold; a body passing through a trigger would keep
    // its entry point, deeper every step. Touches here are this step's points alone.
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i)
        dispatcher_->getManifoldByIndexInternal(i)->clearManifold();
    dispatcher_->dispatchAllCollisionPairs(broadphase_->getOverlappingPairCache(),
                                           world_->getDispatchInfo(), dispatcher_.get());
    gatherTouches();
    resolve(touches_);

    for (Entry3D* e : movers_) {
        if (e->motion != Motion::Dynamic) continue;
        e->origin += e->push;
        e->push = Vec3(0.0f);
        if (e->origin != e->stepStart) {
            placeBody(*e);
            writeBodyPose(*e);
        }
        const bool still = glm::length(e->origin - e->stepStart) < kStillDistance;
        e->stillSteps = still ? e->stillSteps + 1 : 0;
        if (e->stillSteps >= kStepsToRest) toRest_.push_back(e);
    }
    report();
    for (Entry3D* e : toRest_)
        rest(*e);
    for (Entry3D* e : toWake_)
        wake(*e);
    toRest_.clear();
    toWake_.clear();

    // The moves queued during the step are this class's own writes to dynamic bodies,
    // and the colliders below them, which follow.
    scene_.takeMoved(movedObjects_);
    for (GameObject* o : movedObjects_) {
        Entry3D* e = entry(*o);
        if (e && e->motion == Motion::Dynamic && e->simulatedStep == stepNumber_) continue;
        moved(*o);
    }
}

void World3D::gatherTouches() {
    touches_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        // Left over from before both sides came to rest.
        if (!m->getBody0()->isActive() && !m->getBody1()->isActive()) continue;
        int deepest = 0;
        for (int j = 1; j < count; ++j)
            if (m->getContactPoint(j).getDistance() < m->getContactPoint(deepest).getDistance())
                deepest = j;
        const btManifoldPoint& point = m->getContactPoint(deepest);
        if (point.getDistance() > kTouchSlop) continue;
        Entry3D* a = &entryOf(m->getBody0());
        Entry3D* b = &entryOf(m->getBody1());
        // Hidden, waiting for its broadphase removal.
        if (!a->inWorld || !b->inWorld) continue;
        if (a->motion == Motion::Static && b->motion == Motion::Static) continue;
        // Bullet's normal points from body1 towards body0.
        Vec3 normal = toVec3(point.m_normalWorldOnB);
        if (a->id > b->id) {
            std::swap(a, b);
            normal = -normal;
        }
        const float depth = -point.getDistance();
        touches_.push_back({pairKey(a->id, b->id), a, b, normal, depth});
        // A resting body that a solid mover pushes into wakes up to give way.
        for (auto [r, m2] : {std::pair{a, b}, std::pair{b, a}})
            if (r->resting && m2->simulatedStep == stepNumber_ && !m2->trigger &&
                depth > kWakeDepth)
                toWake_.push_back(r);
    }
    std::sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) {
        return x.key != y.key ? x.key < y.key : x.depth > y.depth;
    });
    // One report per pair, keeping its deepest touch.
    touches_.erase(std::unique(touches_.begin(), touches_.end(),
                               [](const Touch& x, const Touch& y) { return x.key == y.key; }),
                   touches_.end());
    touchKeys_.clear();
    for (const Touch& t : touches_)
        touchKeys_.push_back(t.key);
}

void World3D::report() {
    pairs_.update(
        touchKeys_,
        [&](std::uint32_t id) {
            const Entry3D* e = entries_[id].get();
            return e && e->simulatedStep == stepNumber_;
        },
        begins_, ends_);
    auto object = [&](std::uint32_t id) { return entries_[id]->object; };
    events_.reserve(begins_.size() + touchKeys_.size() + ends_.size());
    for (PairKey k : begins_)
        events_.push_back({ContactKind::Begin, object(pairLow(k)), object(pairHigh(k))});
    for (PairKey k : touchKeys_)
        events_.push_back({ContactKind::Stay, object(pairLow(k)), object(pairHigh(k))});
    for (PairKey k : ends_) {
        events_.push_back({ContactKind::End, object(pairLow(k)), object(pairHigh(k))});
        // A resting body that something solid parted from may have lost its support.
        Entry3D* low = entries_[pairLow(k)].get();
        Entry3D* high = entries_[pairHigh(k)].get();
        if (low->resting && !high->trigger) toWake_.push_back(low);
        if (high->resting && !low->trigger) toWake_.push_back(high);
    }
}

}  // namespace pa::physics_detail
