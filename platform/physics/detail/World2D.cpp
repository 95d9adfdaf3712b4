#include "platform/physics/detail/World2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Constants.h"
#include "platform/core/GlmConvert.h"

namespace pa::physics_detail {

namespace {

// Canvas units per Box2D metre: keeps a 1080 x 1920 canvas in Box2D's working range.
constexpr float kUnitsPerMetre = 100.0f;
constexpr float kGravity = -9.81f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Smallest half-extent, in metres, so that a zero scale gives a speck Box2D accepts.
constexpr float kMinHalf = kMinShape2DHalf / kUnitsPerMetre;
// Farthest a body or a box's corner is put from the origin, in metres.
constexpr float kMaxReach = kMaxPhysics2DCoordinate / kUnitsPerMetre;

// How far a box may sit off its body's origin, in its larger half-sizes.
constexpr float kMaxCentreOffset = 1e4f;

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Box2D may be given this pose of an object with this scale.
bool reachable(const Pose2D& pose, Vec3 scale) {
    return finite(scale) && std::isfinite(pose.angle) && std::abs(pose.position.x) <= kMaxReach &&
           std::abs(pose.position.y) <= kMaxReach;
}

// A half-extent in [kMinHalf, kMaxReach], NaN at the bottom.
float clampHalf(float h) {
    return h >= kMinHalf ? std::min(h, kMaxReach) : kMinHalf;
}

// The pointer is the entry's own address, stored by show(). Entries sit behind unique_ptr, so
// growing entries_ does not move them.
Entry2D& entryOf(b2Fixture* f) {
    return *reinterpret_cast<Entry2D*>(f->GetBody()->GetUserData().pointer);
}

// True when the body has `most` contacts or more (walks at most that many).
bool hasContacts(const b2Body* body, int most) {
    int n = 0;
    for (const b2ContactEdge* e = body->GetContactList(); e; e = e->next)
        if (++n >= most) return true;
    return false;
}

}  // namespace

bool World2D::HeapFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // Triggers, and anything with a static or kinematic side, always pair: the game hears
    // those, and a floor must hold whatever lands on it.
    if (!b2ContactFilter::ShouldCollide(a, b)) return false;
    if (a->IsSensor() || b->IsSensor()) return true;
    const b2Body* x = a->GetBody();
    const b2Body* y = b->GetBody();
    if (x->GetType() != b2_dynamicBody || y->GetType() != b2_dynamicBody) return true;
    return !hasContacts(x, kMaxBodyTouches) && !hasContacts(y, kMaxBodyTouches);
}

World2D::World2D(Scene& scene) : world_(b2Vec2(0.0f, kGravity)) {
    world_.SetContactFilter(&heapFilter_);
    // Sleeping bodies skip contact updates, which would leave stale reports behind
    // teleports; a canvas world is small enough to keep every body awake.
    world_.SetAllowSleeping(false);
    for (GameObject* o : scene.objects())
        if (o->active()) show(*o);
}

World2D::~World2D() = default;

// The id picks the place and the address confirms it: an entry made for another object under the
// same id gives null.
Entry2D* World2D::entry(const GameObject& object) const {
    if (object.id() >= entries_.size()) return nullptr;
    Entry2D* e = entries_[object.id()].get();
    return e && e->object == &object ? e : nullptr;
}

Pose2D World2D::readPose(const Entry2D& e) const {
    const Vec3 p = e.object->position();
    const Vec3 x = e.object->rotation() * kWorldRight;
    return {b2Vec2(p.x / kUnitsPerMetre, p.y / kUnitsPerMetre), portableAtan2(x.y, x.x)};
}

void World2D::buildFixture(Entry2D& e, Vec3 scale) {
    if (e.fixture) e.body->DestroyFixture(e.fixture);
    // Box2D wraps every polygon in a skin of b2_polygonRadius; take it off so that the
    // declared size is the box that touches.
    const Vec2 declared =
        e.collider.size * pa::abs(Vec2(scale)) / (2.0f * kUnitsPerMetre) - Vec2(b2_polygonRadius);
    const Vec2 half(clampHalf(declared.x), clampHalf(declared.y));
    // Box2D sums the box's mass over its corners taken from their middle: far off the
    // body's origin for its size, the corners would round onto each other. Off by at most
    // kMaxCentreOffset half-sizes, they stay apart to a thousandth of the box.
    const float offset = std::min(kMaxCentreOffset * std::max(half.x, half.y), kMaxReach);
    Vec2 centre = e.collider.center * Vec2(scale) / kUnitsPerMetre;
    for (int i = 0; i < 2; ++i)
        centre[i] = std::isfinite(centre[i]) ? std::clamp(centre[i], -offset, offset) : 0.0f;
    b2PolygonShape box;
    box.SetAsBox(half.x, half.y, b2Vec2(centre.x, centre.y), 0.0f);
    b2FixtureDef def;
    def.shape = &box;
    def.density = 1.0f;
    def.friction = 0.2f;
    def.isSensor = e.collider.trigger;
    e.fixture = e.body->CreateFixture(&def);
    e.builtScale = scale;
}

void World2D::show(GameObject& object) {
    const Collider2D* collider = object.get<Collider2D>();
    if (!collider) return;
    if (object.id() >= entries_.size()) entries_.resize(static_cast<std::size_t>(object.id()) + 1);
    auto& slot = entries_[object.id()];
    if (!slot || slot->object != &object) {
        slot = std::make_unique<Entry2D>();
        slot->object = &object;
        slot->id = object.id();
    }
    Entry2D& e = *slot;
    if (e.inWorld) return;
    const Body2D* body = object.get<Body2D>();
    e.type = !body                                   ? b2_staticBody
             : body->type == Body2D::Type::Kinematic ? b2_kinematicBody
                                                     : b2_dynamicBody;
    e.pose = readPose(e);
    const Vec3 scale = object.lossyScale();
    // Out of reach, the body waits at the origin, disabled, until its object comes back.
    const bool reach = reachable(e.pose, scale);
    if (!e.body) {
        b2BodyDef def;
        def.type = e.type;
        def.fixedRotation = true;
        def.enabled = reach;
        if (reach) {
            def.position = e.pose.position;
            def.angle = e.pose.angle;
        }
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&e);
        e.body = world_.CreateBody(&def);
    } else {
        e.body->SetType(e.type);
        if (reach) {
            e.body->SetEnabled(true);
            e.body->SetTransform(e.pose.position, e.pose.angle);
        }
        e.body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    }
    e.outOfReach = !reach;
    e.body->SetGravityScale(body ? body->gravityScale : 0.0f);
    const bool same = e.fixture && e.collider.size == collider->size &&
                      e.collider.center == collider->center &&
                      e.collider.trigger == collider->trigger && e.builtScale == scale;
    e.collider = *collider;
    if (!same) buildFixture(e, scale);
    e.inWorld = true;
    e.slot = static_cast<int>(shown_.size());
    shown_.push_back(&e);
}

void World2D::forget(const GameObject& object) {
    Entry2D* e = entry(object);
    if (!e) return;
    // Hiding comes first, while the entry is alive: shown_ holds a bare pointer to it.
    if (e->inWorld) hide(*e->object);
    if (e->body) world_.DestroyBody(e->body);
    entries_[object.id()].reset();
}

void World2D::hide(GameObject& object) {
    Entry2D* e = entry(object);
    if (!e || !e->inWorld) return;
    e->body->SetEnabled(false);
    e->inWorld = false;
    // The last entry fills the gap: taking B out of A, B, C leaves A, C. If the entry is itself
    // the last, it is written onto itself, so its slot may be set to -1 only afterwards.
    Entry2D* last = shown_.back();
    shown_[static_cast<std::size_t>(e->slot)] = last;
    last->slot = e->slot;
    shown_.pop_back();
    e->slot = -1;
    // Forget its touches: shown again, it begins afresh.
    auto mine = [&](PairKey k) { return pairLow(k) == e->id || pairHigh(k) == e->id; };
    // remove_if keeps the order of the rest, which the binary search in step() relies on.
    solidBefore_.erase(std::remove_if(solidBefore_.begin(), solidBefore_.end(), mine),
                       solidBefore_.end());
}

void World2D::followObject(Entry2D& e) {
    const Vec3 scale = e.object->lossyScale();
    if (scale != e.builtScale) buildFixture(e, scale);
    const Pose2D now = readPose(e);
    if (!reachable(now, scale)) {
        if (!e.outOfReach) e.body->SetEnabled(false);
        e.outOfReach = true;
        e.pose = now;
        return;
    }
    if (e.outOfReach) {
        // Back in reach: where the object is, at rest.
        e.outOfReach = false;
        e.body->SetTransform(now.position, now.angle);
        e.body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        e.body->SetEnabled(true);
        e.pose = now;
        return;
    }
    // Static and kinematic colliders go where their objects are; a dynamic body only
    // when a script moved its object since the last write (a teleport).
    if (now == e.pose) return;
    e.body->SetTransform(now.position, now.angle);
    e.pose = now;
}

void World2D::step(float dt) {
    events_.clear();
    for (Entry2D* e : shown_)
        followObject(*e);
    world_.Step(dt, kVelocityIterations, kPositionIterations);

    found_.clear();
    for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        addFound(entryOf(fa), entryOf(fb), fa->IsSensor() || fb->IsSensor());
    }
    for (Entry2D* e : shown_)
        if (e->type == b2_kinematicBody && !e->outOfReach) findKinematicPairs(*e);
    std::sort(found_.begin(), found_.end(),
              [](const Found& x, const Found& y) { return x.key < y.key; });
    found_.erase(std::unique(found_.begin(), found_.end(),
                             [](const Found& x, const Found& y) { return x.key == y.key; }),
                 found_.end());

    auto object = [&](std::uint32_t id) { return entries_[id]->object; };
    solid_.clear();
    for (const Found& f : found_) {
        if (f.trigger) continue;
        solid_.push_back(f.key);
        if (!std::binary_search(solidBefore_.begin(), solidBefore_.end(), f.key))
            events_.push_back(
                {ContactKind::CollisionBegin2D, object(pairLow(f.key)), object(pairHigh(f.key))});
    }
    for (const Found& f : found_)
        if (f.trigger)
            events_.push_back(
                {ContactKind::Stay2D, object(pairLow(f.key)), object(pairHigh(f.key))});
    solidBefore_.swap(solid_);

    for (Entry2D* e : shown_) {
        if (e->type != b2_dynamicBody || e->outOfReach) continue;
        const b2Vec2 p = e->body->GetPosition();
        if (p.x == e->pose.position.x && p.y == e->pose.position.y) continue;
        const Vec3 old = e->object->position();
        e->object->setPosition({p.x * kUnitsPerMetre, p.y * kUnitsPerMetre, old.z});
        // Read back what the object now says, so only a script's move differs next step.
        e->pose = readPose(*e);
    }
}

void World2D::addFound(const Entry2D& x, const Entry2D& y, bool trigger) {
    found_.push_back({pairKey(x.id, y.id), trigger});
}

void World2D::findKinematicPairs(Entry2D& e) {
    struct Query : b2QueryCallback {
        World2D* world;
        Entry2D* self;
        bool ReportFixture(b2Fixture* f) override {
            Entry2D& other = entryOf(f);
            // Box2D pairs anything with a dynamic body; two kinematic bodies meet once,
            // from the one created first.
            if (&other == self || other.type == b2_dynamicBody) return true;
            // Both would find the other: with ids 3 and 7, the query of 7 skips 3 and the query of
            // 3 adds the pair.
            if (other.type == b2_kinematicBody && other.id < self->id) return true;
            if (b2TestOverlap(self->fixture->GetShape(), 0, f->GetShape(), 0,
                              self->body->GetTransform(), f->GetBody()->GetTransform()))
                world->addFound(*self, other, self->collider.trigger || f->IsSensor());
            // True asks Box2D to go on with the query; false would end it at this fixture.
            return true;
        }
    } query;
    query.world = this;
    query.self = &e;
    world_.QueryAABB(&query, e.fixture->GetAABB(0));
}

}  // namespace pa::physics_detail
