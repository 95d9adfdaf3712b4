// Every contact the 3D world reports, held against a brute-force oracle: each step the
// oracle asks the narrowphase about every pair of colliders in the world (no broadphase at
// all) and derives from those touches, by the contact rules, the begins, stays and ends
// the step must report. Random scenes of spheres, capsules and boxes (walkers, falling and
// floating bodies, still colliders and sensor zones, heard and unheard) are shown, hidden,
// moved, scaled and spawned between the steps. Some scenes hang dynamic bodies on parents
// (turned, scaled, moved and swapped) with their colliders off their origins, let sound-cue
// style components hear contacts beside scripts (and scripts on the parents, which hear
// nothing of their children's contacts), and take still colliders away from the bodies at
// rest on them.
//
// The oracle takes two things from the world: which bodies took part in a step (were awake
// or kinematic), since rest and wake decide that a pair at rest on both sides keeps its
// state unreported, and a dynamic body's speed (what Physics3D::velocity gives). Where a
// touch is tested, the world's bodies are where the step put them before pushing them
// apart: a falling body at its last place plus the step's fall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Constants.h"
#include "platform/core/Scene.h"
#include "platform/core/ScriptRegistry.h"
#include "platform/physics/detail/Narrowphase3D.h"
#include "platform/physics/detail/Shapes3D.h"
#include "platform/physics/detail/World3D.h"
#include "tests/platform/physics/PhysicsRig.h"

namespace pa::test {
namespace {

using physics_detail::Entry3D;
using physics_detail::Narrowphase3D;
using physics_detail::pairHigh;
using physics_detail::PairKey;
using physics_detail::pairKey;
using physics_detail::pairLow;
using physics_detail::Touch;
using physics_detail::World3D;

// Falling bodies gain this much downward speed a step (9.81 units/s², as Body3D says).
constexpr float kFallPerStep = -9.81f * kPhysicsStep;

enum class Hearing { Deaf, Begins, BeginsAndEnds, Everything };

// A component that acts on its object's contacts, as a sound cue for a tag does: it hears
// begins alone.
class ContactCue : public ComponentOf<ContactCue> {
public:
    bool hearsContacts() const override { return true; }
};

// Only the object's own scripts and components count: its parent's hear nothing of it.
Hearing hearingOf(const GameObject& o) {
    if (o.script<Ear>()) return Hearing::Everything;
    if (o.script<BeginEar>()) return Hearing::BeginsAndEnds;
    if (o.script<BeginOnlyEar>() || o.get<ContactCue>()) return Hearing::Begins;
    return Hearing::Deaf;
}

// The brute-force side: what a step must report, from every pair's touch.
//
// A pair of which neither side took part in the step is at rest on both sides (or one is
// a still collider): the world does not look at it, and it keeps its state, touching or
// not, unreported. Its touch is asked only when a still side was moved, scaled or shown
// since the last step: then a body at rest that it touched before or touches now must
// have woken, and the pair goes on as any other (it begins, stays or ends).
class Oracle {
public:
    // Before a step: where each dynamic body starts it from and at what speed, and which
    // still colliders scripts moved since the last step.
    void beforeStep(const Scene& scene, const World3D& world) {
        starts_.clear();
        std::map<std::uint32_t, Pose> poses;
        for (GameObject* o : scene.objects()) {
            const Entry3D* e = o->active() ? world.find(*o) : nullptr;
            if (!e || !e->inWorld) continue;
            const Pose now{o->position(), o->rotation(), o->lossyScale()};
            if (e->motion == physics_detail::Motion::Dynamic) {
                // Where the world left it, unless a script or a parent moved it since:
                // then where its object now puts the collider's centre.
                auto last = bodyPoses_.find(o->id());
                const bool kept = last != bodyPoses_.end() && last->second == now;
                starts_[o->id()] = {kept ? e->origin : centreOf(*o), e->velocity,
                                    o->get<Body3D>()->useGravity};
            }
            if (e->motion != physics_detail::Motion::Static) continue;
            auto last = poses_.find(o->id());
            if (last == poses_.end() || !(last->second == now)) changed_.insert(o->id());
            poses[o->id()] = now;
        }
        poses_.swap(poses);
    }

    // After a step: each dynamic body's object is where the world put its collider (the
    // world writes the pose back through any parent and centre offset); an empty string
    // when all agree.
    std::string afterStep(const Scene& scene, const World3D& world) {
        bodyPoses_.clear();
        std::string out;
        for (GameObject* o : scene.objects()) {
            const Entry3D* e = o->active() ? world.find(*o) : nullptr;
            if (!e || !e->inWorld || e->motion != physics_detail::Motion::Dynamic) continue;
            bodyPoses_[o->id()] = {o->position(), o->rotation(), o->lossyScale()};
            const Vec3 off = centreOf(*o) - e->origin;
            if (pa::length(off) > 1e-3f * (1.0f + pa::length(e->origin)))
                out += "\n  " + o->name() + "'s collider is " + std::to_string(pa::length(off)) +
                       " from where the world keeps it";
        }
        return out;
    }

    // Pairs touching at the last step, or frozen at rest since.
    const std::set<PairKey>& tracked() const { return tracked_; }

    // After step number `step`: the events it must have reported, as describe() writes them.
    std::vector<std::string> expected(const Scene& scene, const World3D& world,
                                      std::uint64_t step) {
        std::vector<std::unique_ptr<Entry3D>> shapes;
        std::map<std::uint32_t, bool> simulated;
        std::map<std::uint32_t, GameObject*> objects;
        for (GameObject* o : scene.objects()) {
            const Entry3D* e = o->active() ? world.find(*o) : nullptr;
            if (!e || !e->inWorld) continue;
            const bool took = e->simulatedStep == step;
            shapes.push_back(shapeOf(*o, took));
            simulated[o->id()] = took;
            objects[o->id()] = o;
        }
        auto simulatedSide = [&](PairKey k) {
            return simulated[pairLow(k)] || simulated[pairHigh(k)];
        };
        auto changed = [&](PairKey k) {
            return changed_.count(pairLow(k)) > 0 || changed_.count(pairHigh(k)) > 0;
        };
        std::set<PairKey> touching;
        Touch t;
        for (std::size_t i = 0; i < shapes.size(); ++i)
            for (std::size_t j = i + 1; j < shapes.size(); ++j) {
                Entry3D& a = *shapes[i];
                Entry3D& b = *shapes[j];
                const PairKey k = pairKey(a.id, b.id);
                const bool body = a.motion != physics_detail::Motion::Static ||
                                  b.motion != physics_detail::Motion::Static;
                if (!body || (!a.listens && !b.listens)) continue;
                if (!simulatedSide(k) && !changed(k)) continue;
                if (narrow_.touch(a, b, t)) touching.insert(k);
            }
        // A still side moved, scaled or shown wakes the body at rest that it touched or
        // touches: the pair takes part as if that body had moved.
        auto tookPart = [&](PairKey k) {
            return simulatedSide(k) ||
                   (changed(k) && (touching.count(k) > 0 || tracked_.count(k) > 0));
        };

        auto hears = [&](PairKey k, Hearing least) {
            return hearingOf(*objects[pairLow(k)]) >= least ||
                   hearingOf(*objects[pairHigh(k)]) >= least;
        };
        auto name = [&](const char* kind, PairKey k) {
            return std::string(kind) + " " + objects[pairLow(k)]->name() + " " +
                   objects[pairHigh(k)]->name();
        };
        std::vector<std::string> begins, stays, ends;
        std::set<PairKey> tracked;
        for (PairKey k : touching) {
            tracked.insert(k);
            const bool before = tracked_.count(k) > 0;
            if (!tookPart(k) && before) continue;
            if (!before) begins.push_back(name("Begin", k));
            if (hears(k, Hearing::Everything)) stays.push_back(name("Stay", k));
        }
        for (PairKey k : tracked_) {
            if (touching.count(k)) continue;
            if (!tookPart(k)) {
                tracked.insert(k);
            } else if (hears(k, Hearing::BeginsAndEnds)) {
                ends.push_back(name("End", k));
            }
        }
        tracked_.swap(tracked);
        changed_.clear();
        std::vector<std::string> out = begins;
        out.insert(out.end(), stays.begin(), stays.end());
        out.insert(out.end(), ends.begin(), ends.end());
        return out;
    }

    // The object left the world (hidden): its pairs go, unreported.
    void hidden(std::uint32_t id) {
        std::erase_if(tracked_, [id](PairKey k) { return pairLow(k) == id || pairHigh(k) == id; });
    }
    // It came into the world (shown or spawned).
    void shown(std::uint32_t id) { changed_.insert(id); }

private:
    // Where the object puts its collider's centre, as the world reads it.
    static Vec3 centreOf(const GameObject& o) {
        return o.position() + o.rotation() * (o.get<Collider3D>()->center * o.lossyScale());
    }

    struct Start {
        Vec3 origin;
        Vec3 velocity;
        bool gravity;
    };
    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        bool operator==(const Pose& o) const {
            return position == o.position && rotation == o.rotation && scale == o.scale;
        }
    };

    // The object's shape where the step tested it, built as the world builds its own.
    std::unique_ptr<Entry3D> shapeOf(const GameObject& o, bool tookPart) const {
        auto e = std::make_unique<Entry3D>();
        const Collider3D& c = *o.get<Collider3D>();
        const Body3D* body = o.get<Body3D>();
        e->object = const_cast<GameObject*>(&o);
        e->id = o.id();
        e->motion = !body                                   ? physics_detail::Motion::Static
                    : body->type == Body3D::Type::Kinematic ? physics_detail::Motion::Kinematic
                                                            : physics_detail::Motion::Dynamic;
        e->listens = hearingOf(o) != Hearing::Deaf;
        e->collider = c;
        e->rotation = o.rotation();
        const Vec3 scale = o.lossyScale();
        e->shape = physics_detail::makeShape(c, scale, e->geometry);
        if (e->shape) {
            e->body = std::make_unique<btCollisionObject>();
            e->body->setUserPointer(e.get());
            e->body->setCollisionShape(e->shape.get());
            e->breaking = e->shape->getContactBreakingThreshold(gContactBreakingThreshold);
        }
        auto start = starts_.find(o.id());
        if (start == starts_.end()) {
            e->origin = o.position() + e->rotation * (c.center * scale);
        } else {
            // A dynamic body's collider fell for the step when it took part, as the world
            // integrates it.
            Vec3 v = start->second.velocity;
            e->origin = start->second.origin;
            if (tookPart) {
                if (start->second.gravity) v.y += kFallPerStep;
                e->origin += v * kPhysicsStep;
            }
        }
        return e;
    }

    Narrowphase3D narrow_;
    std::map<std::uint32_t, Start> starts_;
    // The still colliders where the last step found them, and those moved or shown since.
    std::map<std::uint32_t, Pose> poses_;
    std::set<std::uint32_t> changed_;
    // The dynamic bodies' poses as the last step left them.
    std::map<std::uint32_t, Pose> bodyPoses_;
    // Pairs touching at the last step, or frozen at rest since.
    std::set<PairKey> tracked_;
};

// The world the engine builds over a scene, told of shows and hides as Physics3D tells it,
// and the oracle told of them too.
class Listener : public SceneListener {
public:
    Listener(World3D& world, Oracle& oracle) : world_(world), oracle_(oracle) {}
    void onObjectShown(GameObject& o) override {
        world_.show(o);
        oracle_.shown(o.id());
    }
    void onObjectHidden(GameObject& o) override {
        world_.hide(o);
        oracle_.hidden(o.id());
    }
    void onObjectDestroyed(GameObject& o) override { world_.forget(o); }

private:
    World3D& world_;
    Oracle& oracle_;
};

// How many of each kind a scene starts with, and how often things happen between steps.
struct Mix {
    const char* what;
    std::uint32_t seed;
    // Still colliders (solid or trigger, some turned), sensor zones (triggers, some wide),
    // kinematic walkers, dynamic bodies dropped from above, dynamic bodies without gravity.
    int still;
    int sensors;
    int walkers;
    int falling;
    int floating;
    // A square of this many bodies let go together over the ground (they fall, land and
    // come to rest in the same steps).
    int field;
    // Half the side of the square the scene spreads over.
    float spread;
    int steps;
    // Chance, each step, of a hide, a show, a move, a scale and a spawn.
    float churn;
    // Chance that a dynamic body hangs on a parent (an empty holder, turned and scaled,
    // that scripts move, turn, scale, hide and swap); with any, dynamic bodies are also
    // turned and their colliders set off their origins.
    float parented = 0.0f;
    // Chance that an object's contacts are heard by a component (as well as, or instead
    // of, a script); with any, parents carry scripts that hear contacts too.
    float cued = 0.0f;
    // Chance, each step, that a still collider or a walker touching a body at rest is
    // taken away from it: moved off, shrunk or hidden.
    float leave = 0.0f;
};

// How a failure names the scene.
void PrintTo(const Mix& mix, std::ostream* out) {
    *out << mix.what << ", seed " << mix.seed;
}

struct Scenario {
    Clock clock;
    Scene scene{"oracle", nullptr, &clock};
    ScriptRegistry registry;
    std::mt19937 random;
    const Mix& mix;
    int made = 0;
    // By name: a spawned walker may be reclaimed.
    std::map<std::string, Vec3> walkers;
    std::vector<GameObject*> carriers;
    // Empty parents of dynamic bodies.
    std::vector<GameObject*> holders;

    explicit Scenario(const Mix& m) : random(m.seed), mix(m) {
        registry.add<Ear>("Ear");
        registry.add<BeginEar>("BeginEar");
        registry.add<BeginOnlyEar>("BeginOnlyEar");
    }
    // A parent with a script that hears contacts, now and then.
    void maybeEar(GameObject& parent) {
        if (mix.cued > 0.0f && chance(0.5f)) scene.addScript(parent, *registry.find("Ear"));
    }

    float uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    bool chance(float p) { return uniform(0.0f, 1.0f) < p; }
    Vec3 somewhere(float lo, float hi) {
        return {uniform(-mix.spread, mix.spread), uniform(lo, hi),
                uniform(-mix.spread, mix.spread)};
    }
    Quat turn() {
        if (chance(0.5f)) return identityRotation();
        return rotationFromEuler({uniform(0, 360), uniform(0, 360), uniform(0, 360)});
    }

    Collider3D shape(float size) {
        Collider3D c;
        switch (below(3)) {
            case 0:
                c.shape = Collider3D::Shape::Sphere;
                c.radius = size * uniform(0.2f, 0.6f);
                break;
            case 1:
                c.shape = Collider3D::Shape::Capsule;
                c.radius = size * uniform(0.15f, 0.4f);
                c.height = size * uniform(0.5f, 2.5f);
                break;
            default:
                c.shape = Collider3D::Shape::Box;
                c.size = size * Vec3(uniform(0.2f, 1.5f), uniform(0.2f, 1.5f), uniform(0.2f, 1.5f));
        }
        return c;
    }
    const ScriptType* ear() {
        switch (below(4)) {
            case 0:
                return registry.find("Ear");
            case 1:
                return registry.find("BeginEar");
            case 2:
                return registry.find("BeginOnlyEar");
        }
        return nullptr;
    }
    std::string nextName(const char* kind) { return kind + std::to_string(made++); }

    // An object as the scene file would have it, or a template's node to spawn from.
    GameObject& dress(GameObject& o, const Collider3D& c, std::optional<Body3D> body,
                      const ScriptType* script) {
        o.add<Collider3D>(c);
        if (body) {
            Body3D& b = o.add<Body3D>();
            b.type = body->type;
            b.mass = body->mass;
            b.useGravity = body->useGravity;
        }
        if (script) scene.addScript(o, *script);
        if (mix.cued > 0.0f && chance(mix.cued)) o.add<ContactCue>();
        return o;
    }

    // One object of a kind, at the scene's start or spawned later.
    GameObject& make(int kind, bool spawn) {
        Collider3D c;
        std::optional<Body3D> body;
        Vec3 at{0.0f};
        Quat rotation = identityRotation();
        const char* prefix = "s";
        switch (kind) {
            case 0:  // a still collider
                c = shape(1.5f);
                c.trigger = chance(0.3f);
                if (chance(0.3f)) c.center = Vec3(uniform(-0.5f, 0.5f), 0, uniform(-0.5f, 0.5f));
                at = somewhere(0.0f, 2.0f);
                rotation = turn();
                break;
            case 1:  // a sensor zone, now and then a wide one
                c.shape = Collider3D::Shape::Box;
                c.size = chance(0.15f) ? Vec3(uniform(5, 300), 2, uniform(5, 40))
                                       : Vec3(uniform(1, 4), uniform(1, 3), uniform(1, 4));
                c.trigger = true;
                at = somewhere(0.0f, 1.0f);
                prefix = "z";
                break;
            case 2:  // a walker
                c = shape(1.2f);
                c.trigger = chance(0.6f);
                body = Body3D{};
                at = somewhere(0.3f, 1.5f);
                rotation = turn();
                prefix = "w";
                break;
            default: {  // a dynamic body, falling or floating
                c = shape(0.8f);
                c.trigger = chance(0.4f);
                Body3D b;
                b.type = Body3D::Type::Dynamic;
                b.useGravity = kind == 3;
                b.mass = uniform(0.5f, 2.0f);
                body = b;
                at = somewhere(0.2f, 4.0f);
                prefix = kind == 3 ? "f" : "d";
                if (mix.parented > 0.0f) {
                    if (chance(0.5f))
                        c.center =
                            Vec3(uniform(-0.4f, 0.4f), uniform(-0.4f, 0.4f), uniform(-0.4f, 0.4f));
                    rotation = turn();
                }
            }
        }
        GameObject* o;
        if (spawn) {
            Template& t = scene.createTemplate(nextName("t"));
            dress(t.createNode(nextName(prefix), nullptr), c, body, ear());
            o = &scene.spawn(t, at, rotation);
            if (kind >= 3 && hang()) {
                GameObject* parent = holder();
                o->setParent(parent, chance(0.5f));
            }
        } else if (kind >= 3 && hang()) {
            GameObject& child = scene.createObject(nextName(prefix), holder());
            o = &dress(child, c, body, ear());
            o->setLocalPosition(at - Vec3(0, 1, 0));
            o->setLocalRotation(rotation);
        } else {
            o = &dress(scene.createObject(nextName(prefix)), c, body, ear());
            o->setLocalPosition(at);
            o->setLocalRotation(rotation);
        }
        if (kind == 2)
            walkers[o->name()] =
                chance(0.2f) ? Vec3(0.0f) : Vec3(uniform(-5, 5), 0, uniform(-5, 5));
        return *o;
    }

    bool hang() { return mix.parented > 0.0f && chance(mix.parented); }
    GameObject* holder() {
        return holders[static_cast<std::size_t>(below(static_cast<int>(holders.size())))];
    }
    Vec3 someScale() {
        return chance(0.5f) ? Vec3(uniform(0.5f, 1.8f))
                            : Vec3(uniform(0.5f, 1.8f), uniform(0.5f, 1.8f), uniform(0.5f, 1.8f));
    }

    void build() {
        // Holders: empty parents of dynamic bodies, a little above the ground, some turned
        // about the up axis and some scaled.
        for (int i = 0; mix.parented > 0.0f && i < 3; ++i) {
            GameObject& h = scene.createObject(nextName("h"));
            h.setLocalPosition(somewhere(1.0f, 1.5f));
            if (chance(0.5f)) h.setLocalRotation(rotationAboutUp(uniform(0, 360)));
            if (chance(0.6f)) h.setLocalScale(someScale());
            maybeEar(h);
            holders.push_back(&h);
        }
        GameObject& ground = scene.createObject("ground");
        ground.setLocalPosition({0, -0.5f, 0});
        Collider3D floor;
        floor.size = {2 * mix.spread + 8, 1, 2 * mix.spread + 8};
        dress(ground, floor, std::nullopt, chance(0.5f) ? registry.find("Ear") : nullptr);
        for (int i = 0; i < mix.still; ++i)
            make(0, false);
        for (int i = 0; i < mix.sensors; ++i)
            make(1, false);
        for (int i = 0; i < mix.walkers; ++i)
            make(2, false);
        for (int i = 0; i < mix.falling; ++i)
            make(3, false);
        for (int i = 0; i < mix.floating; ++i)
            make(4, false);
        // A carrier: an empty object whose two still children move with it.
        for (int i = 0; i < 2; ++i) {
            GameObject& carrier = scene.createObject(nextName("c"));
            carrier.setLocalPosition(somewhere(0.0f, 1.0f));
            maybeEar(carrier);
            for (int k = 0; k < 2; ++k) {
                GameObject& child = dress(scene.createObject(nextName("s"), &carrier), shape(1.0f),
                                          std::nullopt, ear());
                child.setLocalPosition({uniform(-1, 1), 0, uniform(-1, 1)});
            }
            carriers.push_back(&carrier);
        }
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(mix.field))));
        for (int i = 0; i < mix.field; ++i) {
            Collider3D ball;
            ball.shape = Collider3D::Shape::Sphere;
            ball.radius = 0.2f;
            ball.trigger = chance(0.2f);
            Body3D b;
            b.type = Body3D::Type::Dynamic;
            GameObject& o =
                dress(scene.createObject(nextName("b")), ball, b, chance(0.15f) ? ear() : nullptr);
            const float gap = 2 * mix.spread / static_cast<float>(side);
            o.setLocalPosition(
                {(i % side) * gap - mix.spread, 1.5f, (i / side) * gap - mix.spread});
        }
        scene.finishLoading();
    }

    // Objects that hold a collider, shown or not, but for the ground.
    std::vector<GameObject*> colliders() const {
        std::vector<GameObject*> out;
        for (GameObject* o : scene.objects())
            if (o->get<Collider3D>() && o->name() != "ground") out.push_back(o);
        return out;
    }
    GameObject* pick(bool shown) {
        std::vector<GameObject*> from;
        for (GameObject* o : colliders())
            if (o->activeSelf() == shown) from.push_back(o);
        return from.empty() ? nullptr
                            : from[static_cast<std::size_t>(below(static_cast<int>(from.size())))];
    }

    // What scripts do between two steps.
    void churn() {
        for (auto& [name, pace] : walkers) {
            GameObject* w = scene.find(name);
            if (!w || !w->activeSelf()) continue;
            const Vec3 p = w->position() + pace * kPhysicsStep;
            if (std::abs(p.x) > mix.spread) pace.x = -pace.x;
            if (std::abs(p.z) > mix.spread) pace.z = -pace.z;
            w->setPosition(p);
        }
        for (GameObject* c : carriers)
            c->translate({uniform(-0.1f, 0.1f), 0, uniform(-0.1f, 0.1f)});
        const float p = mix.churn;
        if (chance(p))
            if (GameObject* o = pick(true)) o->hide();
        if (chance(p))
            if (GameObject* o = pick(false)) o->show();
        if (chance(p))
            if (GameObject* o = pick(true)) {
                o->setPosition(somewhere(0.0f, 2.5f));
                if (!o->get<Body3D>()) o->setRotation(turn());
            }
        if (chance(p))
            if (GameObject* o = pick(true))
                o->setLocalScale(chance(0.5f) ? Vec3(uniform(0.5f, 1.8f))
                                              : Vec3(uniform(0.5f, 1.8f), uniform(0.5f, 1.8f),
                                                     uniform(0.5f, 1.8f)));
        if (chance(p)) make(below(5), true);
        if (chance(0.3f * p)) scene.reclaim();
        // A carrier hidden or shown, or scaled or turned with its children.
        GameObject& carrier = *carriers[static_cast<std::size_t>(below(2))];
        if (chance(0.1f * p)) carrier.setActive(!carrier.activeSelf());
        if (chance(0.2f * p)) carrier.setLocalScale(Vec3(uniform(0.5f, 1.8f)));
        if (chance(0.2f * p)) carrier.setLocalRotation(turn());
        if (mix.parented > 0.0f) churnHolders();
    }

    // Holders moved, turned, scaled or hidden with their bodies, and objects moved from
    // one parent to another (or to none), keeping their place in the world or not.
    void churnHolders() {
        const float p = mix.parented;
        GameObject& h = *holder();
        if (chance(0.3f * p))
            h.translate({uniform(-0.3f, 0.3f), uniform(-0.1f, 0.1f), uniform(-0.3f, 0.3f)});
        if (chance(0.1f * p)) h.setLocalRotation(rotationAboutUp(uniform(0, 360)));
        if (chance(0.1f * p)) h.setLocalScale(someScale());
        if (chance(0.05f * p)) h.setActive(!h.activeSelf());
        if (!chance(0.3f * p)) return;
        GameObject* o = pick(true);
        if (!o) return;
        // Anything may hang on a carrier; only dynamic bodies hang on holders.
        GameObject* parent = nullptr;
        const int to = below(3);
        const bool dynamic = o->get<Body3D>() && o->get<Body3D>()->type == Body3D::Type::Dynamic;
        if (to == 1 && dynamic) parent = holder();
        if (to == 2) parent = carriers[static_cast<std::size_t>(below(2))];
        const bool keepWorld = chance(0.5f);
        o->setParent(parent, keepWorld);
    }

    // A still collider or a walker that touches a body at rest taken away from it.
    void leaveRestingBodies(const World3D& world, const Oracle& oracle) {
        if (mix.leave <= 0.0f || !chance(mix.leave)) return;
        std::map<std::uint32_t, GameObject*> byId;
        for (GameObject* o : scene.objects())
            byId[o->id()] = o;
        auto resting = [&](std::uint32_t id) {
            const Entry3D* e = byId.count(id) ? world.find(*byId[id]) : nullptr;
            return e && e->inWorld && e->resting;
        };
        std::vector<GameObject*> leavers;
        for (PairKey k : oracle.tracked())
            for (auto [body, other] :
                 {std::pair{pairLow(k), pairHigh(k)}, std::pair{pairHigh(k), pairLow(k)}}) {
                GameObject* o = byId.count(other) ? byId[other] : nullptr;
                const Body3D* b = o ? o->get<Body3D>() : nullptr;
                if (!resting(body) || !o || o->name() == "ground") continue;
                if (!b || b->type == Body3D::Type::Kinematic) leavers.push_back(o);
            }
        if (leavers.empty()) return;
        GameObject& o = *leavers[static_cast<std::size_t>(below(static_cast<int>(leavers.size())))];
        switch (below(4)) {
            case 0:
                o.setPosition(o.position() + Vec3(0, 6, 0));
                break;
            case 1:
                o.setPosition(o.position() + Vec3(uniform(-3, 3), 0, uniform(-3, 3)));
                break;
            case 2:
                o.setLocalScale(Vec3(0.05f));
                break;
            default:
                o.hide();
        }
        // A walker stops where it was taken.
        if (walkers.count(o.name())) walkers[o.name()] = Vec3(0.0f);
    }
};

// The events that only one of the two lists holds, for a failure's message.
std::string differences(const std::vector<std::string>& reported,
                        const std::vector<std::string>& expected) {
    std::string out;
    for (const std::string& e : reported)
        if (std::find(expected.begin(), expected.end(), e) == expected.end())
            out += "\n  reported, not expected: " + e;
    for (const std::string& e : expected)
        if (std::find(reported.begin(), reported.end(), e) == reported.end())
            out += "\n  expected, not reported: " + e;
    return out;
}

const Mix kMixes[] = {
    {"a busy square: every kind mixed, about as many movers as still ones", 1, 12, 6, 6, 6, 6, 0,
     3.0f, 300, 0.3f},
    {"the same, another seed", 2, 12, 6, 6, 6, 6, 0, 3.0f, 300, 0.3f},
    {"the same, a third seed", 9, 12, 6, 6, 6, 6, 0, 3.0f, 300, 0.3f},
    {"crowded and churning", 3, 8, 4, 10, 8, 8, 0, 2.0f, 150, 0.6f},
    {"the same, another seed", 10, 8, 4, 10, 8, 8, 0, 2.0f, 150, 0.6f},
    {"a few walkers among many still colliders and sensors", 4, 50, 30, 3, 0, 2, 0, 5.0f, 300,
     0.2f},
    {"the same, another seed", 5, 50, 30, 3, 0, 2, 0, 5.0f, 300, 0.2f},
    {"a field let go over its ground, with walkers and sensors", 6, 1, 4, 2, 0, 0, 90, 4.0f, 200,
     0.1f},
    {"the same, another seed", 7, 1, 4, 2, 0, 0, 90, 4.0f, 200, 0.1f},
    {"the same, a third seed", 11, 1, 4, 2, 0, 0, 90, 4.0f, 200, 0.1f},
    {"quiet scenes: nothing churns, bodies settle and rest", 8, 10, 10, 4, 10, 10, 0, 3.0f, 300,
     0.0f},
    {"bodies on parents: turned, scaled, swapped, colliders off centre", 12, 8, 6, 4, 8, 6, 0, 3.0f,
     300, 0.2f, 0.5f},
    {"the same, another seed", 13, 8, 6, 4, 8, 6, 0, 3.0f, 300, 0.2f, 0.5f},
    {"contacts heard by components and by parents' scripts", 14, 12, 6, 6, 6, 6, 0, 3.0f, 300, 0.3f,
     0.3f, 0.4f},
    {"still colliders and walkers taken from bodies at rest", 15, 20, 10, 4, 12, 4, 0, 3.0f, 400,
     0.05f, 0.0f, 0.0f, 0.3f},
    {"the same, another seed", 16, 20, 10, 4, 12, 4, 0, 3.0f, 400, 0.05f, 0.0f, 0.0f, 0.3f},
    {"a field at rest that its still colliders leave, heard by components", 17, 12, 6, 2, 0, 0, 90,
     4.0f, 300, 0.05f, 0.2f, 0.3f, 0.3f},
    {"all of it, churning", 18, 10, 6, 6, 8, 6, 30, 3.0f, 300, 0.3f, 0.4f, 0.3f, 0.2f},
};

// One scene of the table a test, so that they run side by side.
class ContactOracle : public testing::TestWithParam<Mix> {};

TEST_P(ContactOracle, EveryBeginStayAndEndMatchesABruteForceOracle) {
    const Mix& mix = GetParam();
    Scenario s(mix);
    s.build();
    Oracle oracle;
    World3D world(s.scene);
    Listener listener(world, oracle);
    s.scene.addListener(&listener);
    bool rested = false;
    for (int step = 1; step <= mix.steps; ++step) {
        if (step > 1) {
            s.churn();
            s.leaveRestingBodies(world, oracle);
        }
        oracle.beforeStep(s.scene, world);
        world.step(kPhysicsStep);
        const std::vector<std::string> expected =
            oracle.expected(s.scene, world, static_cast<std::uint64_t>(step));
        const std::vector<std::string> reported = describe(world.events());
        ASSERT_EQ(reported, expected) << "step " << step << differences(reported, expected);
        const std::string misplaced = oracle.afterStep(s.scene, world);
        ASSERT_EQ(misplaced, "") << "step " << step;
        for (GameObject* o : s.scene.objects())
            if (const Entry3D* e = world.find(*o)) rested |= e->inWorld && e->resting;
    }
    EXPECT_TRUE(rested) << "some bodies come to rest in every scene";
    s.scene.removeListener(&listener);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ContactOracle, testing::ValuesIn(kMixes),
                         [](const testing::TestParamInfo<Mix>& info) {
                             return "seed" + std::to_string(info.param.seed);
                         });

}  // namespace
}  // namespace pa::test
