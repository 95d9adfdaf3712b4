#include "platform/physics/detail/World3D.h"

#include <algorithm>

#include "platform/core/Constants.h"
#include "platform/core/Script.h"
#include "platform/core/ScriptRegistry.h"
#include "platform/physics/detail/RadixSort.h"
#include "platform/physics/detail/Shapes3D.h"
#include "platform/physics/detail/Solver3D.h"
#include "platform/physics/detail/WrittenCapacity.h"

namespace pa::physics_detail {

namespace {

// A resting body wakes when a solid mover pushes this deep into it.
constexpr float kWakeDepth = 0.005f;
// A dynamic body that moves less than this per step for kStepsToRest steps comes to rest.
constexpr float kStillDistance = 0.0005f;
constexpr int kStepsToRest = 10;

bool sameShape(const Collider3D& x, const Collider3D& y) {
    return x.shape == y.shape && x.size == y.size && x.radius == y.radius && x.height == y.height &&
           x.center == y.center;
}

// The hooks of the object's scripts, together.
unsigned scriptHooks(const GameObject& object) {
    unsigned hooks = 0;
    for (const auto& s : object.scripts())
        hooks |= s->type().hooks();
    return hooks;
}

bool hearsContacts(const GameObject& object, unsigned hooks) {
    if (hooks & kHookContact3D) return true;
    for (const auto& c : object.components())
        if (c->hearsContacts()) return true;
    return false;
}

// A dynamic body (high half) and a solid body moving against it.
PairKey leanKey(std::uint32_t resting, std::uint32_t other) {
    return (PairKey{resting} << 32) | other;
}

// Pair keys packed into as few bits as the ids at hand need, in the same order: a radix
// sort then makes as few passes as it can.
class KeyPacking {
public:
    template <class Items, class Key>
    KeyPacking(const Items& items, Key key) {
        std::uint32_t mostLow = 0;
        std::uint32_t mostHigh = 0;
        for (const auto& item : items) {
            mostLow = std::max(mostLow, pairLow(key(item)));
            mostHigh = std::max(mostHigh, pairHigh(key(item)));
        }
        highBits_ = bitsFor(mostHigh);
        bits_ = highBits_ + bitsFor(mostLow);
    }
    int bits() const { return bits_; }
    PairKey pack(PairKey k) const { return (PairKey{pairLow(k)} << highBits_) | pairHigh(k); }
    PairKey unpack(PairKey packed) const {
        return (PairKey{packed >> highBits_} << 32) | (packed & ((PairKey{1} << highBits_) - 1));
    }

private:
    int highBits_ = 0;
    int bits_ = 0;
};

void sortUnique(std::vector<PairKey>& keys) {
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
}

}  // namespace

World3D::World3D(Scene& scene) : scene_(scene) {
    // Built in one go from the scene's colliders, not leaf by leaf.
    trees_.deferInserts();
    for (GameObject* o : scene_.objects())
        if (o->active()) show(*o);
    trees_.buildTrees();
    // Room, written as the scene loads, for every body of the scene touching something and
    // coming to rest in one step (a whole field dropped at once): growing the step's lists
    // in that step would meet a fresh page every few kilobytes.
    const std::size_t bodies = movers_.size();
    for (auto* touches : {&touches_, &sorted_})
        reserveWritten(*touches, bodies);
    for (auto* keys : {&keyedTouches_, &keyedSpare_, &heardKeys_})
        reserveWritten(*keys, bodies);
    reserveWritten(markedNow_, bodies);
    for (auto* order : {&order_, &orderSpare_})
        reserveWritten(*order, bodies);
    reserveWritten(toRest_, bodies);
    reserveSolverRows(bodies);
    trees_.reserveFor(static_cast<int>(bodies));
}

World3D::~World3D() = default;

Entry3D* World3D::entry(const GameObject& object) const {
    if (object.id() >= entries_.size()) return nullptr;
    Entry3D* e = entries_[object.id()].get();
    // Template prototypes number their nodes apart from the scene.
    return e && e->object == &object ? e : nullptr;
}

const Entry3D* World3D::find(const GameObject& object) const {
    return entry(object);
}

Physics3DCounts World3D::counts() const {
    Physics3DCounts c = counts_;
    c.trackedPairs = pairs_.size();
    return c;
}

Entry3D& World3D::entryFor(GameObject& object) {
    if (Entry3D* e = entry(object)) return *e;
    if (object.id() >= entries_.size()) entries_.resize(static_cast<std::size_t>(object.id()) + 1);
    auto& slot = entries_[object.id()];
    slot = std::make_unique<Entry3D>();
    slot->object = &object;
    slot->id = object.id();
    return *slot;
}

bool World3D::readTransform(Entry3D& e) {
    const GameObject& o = *e.object;
    const Vec3 scale = o.lossyScale();
    e.rotation = o.rotation();
    e.origin = o.position() + e.rotation * (e.collider.center * scale);
    if (e.built && scale == e.builtScale) return false;
    e.shape = makeShape(e.collider, scale, e.geometry);
    e.builtScale = scale;
    e.built = true;
    if (!e.shape) {
        e.body.reset();
        return true;
    }
    if (!e.body) {
        e.body = std::make_unique<btCollisionObject>();
        e.body->setUserPointer(&e);
    }
    e.body->setCollisionShape(e.shape.get());
    e.breaking = e.shape->getContactBreakingThreshold(gContactBreakingThreshold);
    return true;
}

void World3D::writeBodyPose(Entry3D& e) {
    GameObject& o = *e.object;
    // The body's own move is not reported back to the world, which would only pass over
    // it (a settling field writes thousands a step); the colliders below it report theirs.
    const bool tracks = Scene::tracksMoves(o);
    Scene::setTracksMoves(o, false);
    // Most colliders sit at their object's origin (a ball): nothing to turn.
    if (e.collider.center == Vec3(0.0f)) {
        o.setPosition(e.origin);
    } else {
        o.setPosition(e.origin - e.rotation * (e.collider.center * e.builtScale));
    }
    Scene::setTracksMoves(o, tracks);
}

void World3D::forget(const GameObject& object) {
    Entry3D* e = entry(object);
    if (!e) return;
    // Hiding leaves no tree node, mover slot or tracked pair behind.
    if (e->inWorld) hide(*e->object);
    entries_[object.id()].reset();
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
    e.near.reset();
}

void World3D::show(GameObject& object) {
    const Collider3D* collider = object.get<Collider3D>();
    if (!collider) return;
    Entry3D& e = entryFor(object);
    if (e.inWorld) return;
    const Body3D* body = object.get<Body3D>();
    e.motion = !body                                   ? Motion::Static
               : body->type == Body3D::Type::Kinematic ? Motion::Kinematic
                                                       : Motion::Dynamic;
    // A collider edited while hidden gets a new shape.
    if (e.built && !sameShape(e.collider, *collider)) e.built = false;
    e.collider = *collider;
    e.trigger = collider->trigger;
    const unsigned hooks = scriptHooks(object);
    e.listens = hearsContacts(object, hooks);
    // Components hear begins only (a sound cue): stays are for scripts with the hook.
    e.hearsStays = (hooks & kHookContactStay3D) != 0;
    e.hearsEnds = (hooks & kHookContactEnd3D) != 0;
    e.quiet = e.trigger && !e.listens;
    e.useGravity = body ? body->useGravity : true;
    e.inverseMass = body && body->mass > 0.0f ? 1.0f / body->mass : 1.0f;
    e.velocity = Vec3(0.0f);
    e.push = Vec3(0.0f);
    e.stillSteps = 0;
    e.resting = false;
    readTransform(e);
    trees_.insert(e, e.motion != Motion::Static);
    e.inWorld = true;
    ++inWorld_;
    Scene::setTracksMoves(object, true);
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
    // What rested on it may have lost its support; a trigger supports nothing.
    if (!e->trigger) wakeRestingTouching(*e);
    trees_.remove(*e);
    e->inWorld = false;
    --inWorld_;
    dropMover(*e);
    if (e->resting) {
        e->resting = false;
        --resting_;
    }
    pairs_.forget(e->id);
}

void World3D::restAll(std::vector<Entry3D*>& bodies) {
    std::erase_if(bodies, [](const Entry3D* e) { return !e->inWorld || !e->isAwakeDynamic(); });
    for (Entry3D* e : bodies) {
        e->resting = true;
        ++resting_;
        e->velocity = Vec3(0.0f);
        dropMover(*e);
    }
    trees_.toStill(bodies);
}

void World3D::wake(Entry3D& e) {
    if (!e.inWorld || !e.resting) return;
    e.resting = false;
    --resting_;
    e.stillSteps = 0;
    trees_.remove(e);
    trees_.insert(e, true);
    addMover(e);
    pairs_.reopenPairsOf(e.id);
    if (!e.trigger) noteLeaning(e);
}

void World3D::restingNear(const Entry3D& e, std::vector<Entry3D*>& out) const {
    out.clear();
    if (resting_ == 0) return;
    trees_.forEachStillNear(e, kTouchSlop, [&](Entry3D& r) {
        if (r.resting && &r != &e) out.push_back(&r);
    });
}

void World3D::wakeRestingIn(const Entry3D& e) {
    restingNear(e, wakeNear_);
    for (Entry3D* r : wakeNear_)
        wake(*r);
}

void World3D::wakeRestingTouching(Entry3D& e) {
    restingNear(e, wakeNear_);
    Touch t;
    for (Entry3D* r : wakeNear_)
        if (narrow_.touch(e, *r, t)) wake(*r);
}

void World3D::noteLeaning(Entry3D& e) {
    restingNear(e, leanNear_);
    Touch t;
    for (Entry3D* r : leanNear_)
        if (narrow_.touch(e, *r, t)) leaning_.push_back(leanKey(r->id, e.id));
}

void World3D::moved(GameObject& object) {
    Entry3D* e = entry(object);
    if (!e || !e->inWorld) return;
    // Kinematic bodies read their transform every step anyway.
    if (e->motion == Motion::Kinematic) return;
    // Whatever rested against it where it was must look again. A still collider wakes
    // every body at rest that its box reaches, touching or not: a body's pairs were last
    // tested where its last step put it before pushing it out, a few thousandths from
    // where it rests, so a pair found touching there may not touch at rest, and it must
    // still end as the collider leaves (a moved body takes part itself, which does that).
    if (e->motion == Motion::Static) {
        wakeRestingIn(*e);
    } else {
        wakeRestingTouching(*e);
    }
    readTransform(*e);
    // A resting body's still leaf goes as it wakes, and its mover leaf comes in where it is.
    if (!e->resting) trees_.refresh(*e);
    if (e->motion == Motion::Dynamic) {
        // A teleport: the body keeps its velocity.
        wake(*e);
        e->stillSteps = 0;
        return;
    }
    wakeRestingIn(*e);
}

void World3D::step(float dt) {
    events_.clear();
    ++stepNumber_;
    scene_.takeMoved(movedObjects_);
    for (GameObject* o : movedObjects_)
        moved(*o);

    if (simulatedNow_.size() < entries_.size()) simulatedNow_.resize(entries_.size(), false);
    markedNow_.clear();
    for (Entry3D* e : movers_) {
        e->simulatedStep = stepNumber_;
        simulatedNow_[e->id] = true;
        markedNow_.push_back(e->id);
        e->stepStart = e->origin;
        if (e->motion == Motion::Kinematic) {
            readTransform(*e);
        } else {
            integrate(*e, dt);
        }
    }
    trees_.refreshMovers(movers_);
    gatherTouches();
    resolve(touches_);

    for (Entry3D* e : movers_) {
        if (e->motion != Motion::Dynamic) continue;
        e->origin += e->push;
        e->push = Vec3(0.0f);
        if (e->origin != e->stepStart) writeBodyPose(*e);
        const bool still = pa::length(e->origin - e->stepStart) < kStillDistance;
        e->stillSteps = still ? e->stillSteps + 1 : 0;
        if (e->stillSteps >= kStepsToRest && e->crowdedStep != stepNumber_) toRest_.push_back(e);
    }
    report();
    // By the ids kept: a second pass over the movers would read each entry again.
    for (std::uint32_t id : markedNow_)
        simulatedNow_[id] = false;
    checkLeaning();
    restAll(toRest_);
    for (Entry3D* e : toWake_)
        wake(*e);
    toRest_.clear();
    toWake_.clear();

    // The moves queued during the step are those of the colliders below the dynamic
    // bodies this class moved, which follow; a dynamic body among them that was simulated
    // is where the step put it.
    scene_.takeMoved(movedObjects_);
    for (GameObject* o : movedObjects_) {
        Entry3D* e = entry(*o);
        if (e && e->motion == Motion::Dynamic && e->simulatedStep == stepNumber_) continue;
        moved(*o);
    }
    counts_.pairTests = narrow_.takeTests();
}

void World3D::gatherTouches() {
    touches_.clear();
    keyedTouches_.clear();
    leaningNow_.clear();
    counts_.broadphasePairs = 0;
    auto pair = [&](Entry3D& x, Entry3D& y) {
        ++counts_.broadphasePairs;
        considerPair(x, y);
    };
    auto quietBall = [&](Entry3D& mover, const CellGrid::Slot& ball) {
        ++counts_.broadphasePairs;
        considerQuietBall(mover, ball);
    };
    // Bodies heaped at one point would meet each other in pairs by the square of their
    // number: past kCrowdedMoverPairs a mover, what came is dropped and the step caps the
    // pairs each plain body makes (kMaxBodyTouches), until a step finds none at the cap.
    bool capped = crowded_;
    if (!crowded_ && !trees_.forEachPair(pair, quietBall, kCrowdedMoverPairs * movers_.size())) {
        touches_.clear();
        keyedTouches_.clear();
        leaningNow_.clear();
        counts_.broadphasePairs = 0;
        capped = true;
    }
    if (capped)
        crowded_ = trees_.forEachPairCapped(pair, quietBall, kMaxBodyTouches,
                                            [&](Entry3D& e) { e.crowdedStep = stepNumber_; });
    // Sorted by pair, so that the solver's result and the reports do not depend on the
    // order the trees gave them in; by key and place, which is cheaper than moving
    // touches about.
    order_.clear();
    const KeyPacking packing(touches_, [](const Touch& t) { return t.key; });
    for (std::size_t i = 0; i < touches_.size(); ++i)
        order_.push_back({packing.pack(touches_[i].key), static_cast<std::uint32_t>(i)});
    radixSort(order_, orderSpare_, packing.bits(),
              [](const std::pair<PairKey, std::uint32_t>& o) { return o.first; });
    sorted_.clear();
    for (const auto& [key, i] : order_)
        sorted_.push_back(touches_[i]);
    touches_.swap(sorted_);
    // Capped, a pair of two plain bodies may have come from both sides.
    if (capped)
        touches_.erase(std::unique(touches_.begin(), touches_.end(),
                                   [](const Touch& x, const Touch& y) { return x.key == y.key; }),
                       touches_.end());
    sortKeyed();
    // The heard keys of both lists, in one sorted list.
    heardKeys_.clear();
    auto keyed = keyedTouches_.begin();
    for (const Touch& t : touches_) {
        if (!t.heard) continue;
        while (keyed != keyedTouches_.end() && *keyed < t.key)
            heardKeys_.push_back(*keyed++);
        heardKeys_.push_back(t.key);
    }
    heardKeys_.insert(heardKeys_.end(), keyed, keyedTouches_.end());
}

void World3D::sortKeyed() {
    const KeyPacking packing(keyedTouches_, [](PairKey k) { return k; });
    for (PairKey& k : keyedTouches_)
        k = packing.pack(k);
    radixSort(keyedTouches_, keyedSpare_, packing.bits(), [](PairKey packed) { return packed; });
    for (PairKey& k : keyedTouches_)
        k = packing.unpack(k);
}

void World3D::considerPair(Entry3D& x, Entry3D& y) {
    // One side is always a mover. The pair matters when a side hears contacts, when it
    // may push a falling body, or when a resting body may lean on a solid mover.
    const bool heard = x.listens || y.listens;
    const bool pushes = (x.isAwakeDynamic() && !y.trigger) || (y.isAwakeDynamic() && !x.trigger);
    const bool leans = (x.resting && !y.trigger) || (y.resting && !x.trigger);
    if (!heard && !pushes && !leans) return;
    // Written in place: a settling field keeps thousands of touches a step.
    Touch& t = touches_.emplace_back();
    if (!narrow_.touch(x, y, t)) {
        touches_.pop_back();
        return;
    }
    t.heard = heard;
    t.staysHeard = x.hearsStays || y.hearsStays;
    t.pushes = pushes;
    // Kept for awake bodies too: one that comes to rest at the end of this step must
    // still wake if the mover leaves it in the next.
    for (auto [r, m] : {std::pair{t.a, t.b}, std::pair{t.b, t.a}}) {
        if (r->motion != Motion::Dynamic || m->trigger || !m->isMover()) continue;
        leaningNow_.push_back(leanKey(r->id, m->id));
        // A resting body that a solid mover pushes into wakes up to give way.
        if (r->resting && t.depth > kWakeDepth) toWake_.push_back(r);
    }
}

void World3D::considerQuietBall(Entry3D& mover, const CellGrid::Slot& ball) {
    // The ball is a still trigger that no script hears: it pushes nothing and nothing
    // pushes it. The pair matters when the mover hears contacts, or when the ball is a
    // body at rest and the mover is solid (the ball leans on it, as in considerPair).
    const bool heard = mover.listens;
    const bool leans = ball.resting && !mover.trigger;
    if (!heard && !leans) return;
    // Only its begin or end may be heard: whether they touch is all.
    if (!leans && !mover.hearsStays) {
        if (narrow_.touchesBall(mover, ball.centre, ball.reach))
            keyedTouches_.push_back(pairKey(mover.id, ball.id));
        return;
    }
    Entry3D& entry = *static_cast<Entry3D*>(ball.data);
    Touch t;
    if (!narrow_.touchBall(mover, entry, ball.id, ball.centre, ball.reach, t)) return;
    t.heard = heard;
    t.staysHeard = mover.hearsStays;
    t.pushes = false;
    if (leans) {
        leaningNow_.push_back(leanKey(ball.id, mover.id));
        if (t.depth > kWakeDepth) toWake_.push_back(&entry);
    }
    touches_.push_back(t);
}

void World3D::report() {
    pairs_.update(
        heardKeys_, [&](std::uint32_t id) { return simulatedNow_[id]; }, begins_, ends_);
    auto object = [&](std::uint32_t id) { return entries_[id]->object; };
    events_.reserve(begins_.size() + heardKeys_.size() + ends_.size());
    for (PairKey k : begins_)
        events_.push_back({ContactKind::Begin, object(pairLow(k)), object(pairHigh(k))});
    for (const Touch& t : touches_)
        if (t.heard && t.staysHeard)
            events_.push_back({ContactKind::Stay, t.a->object, t.b->object});
    for (PairKey k : ends_) {
        Entry3D* low = entries_[pairLow(k)].get();
        Entry3D* high = entries_[pairHigh(k)].get();
        // A walker wading through a pile leaves hundreds of balls a step, and hears none go.
        if (low->hearsEnds || high->hearsEnds)
            events_.push_back({ContactKind::End, low->object, high->object});
        // A resting body that something solid parted from may have lost its support.
        if (low->resting && !high->trigger) toWake_.push_back(low);
        if (high->resting && !low->trigger) toWake_.push_back(high);
    }
}

void World3D::checkLeaning() {
    // A resting body that a solid body moved against last step, and that this step's
    // move took away from it, may have lost its support: the same rule as for the pairs
    // heard, for the pairs nobody hears.
    sortUnique(leaning_);
    sortUnique(leaningNow_);
    auto now = leaningNow_.begin();
    for (PairKey k : leaning_) {
        while (now != leaningNow_.end() && *now < k)
            ++now;
        if (now != leaningNow_.end() && *now == k) continue;
        Entry3D* r = entries_[pairLow(k)].get();
        const Entry3D* other = entries_[pairHigh(k)].get();
        if (r && r->resting && other && other->simulatedStep == stepNumber_) toWake_.push_back(r);
    }
    leaning_.swap(leaningNow_);
    leaningNow_.clear();
}

}  // namespace pa::physics_detail
