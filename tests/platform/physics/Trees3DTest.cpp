// The world's broadphase on its own, against brute force: random shapes (movers, still
// colliders and bodies at rest, quiet triggers, heard or not) inserted, removed, moved,
// brought to rest and woken as the world does, and after each round every pair that
// touches must come from the pair walks (once each, with a mover on a side) and every still
// shape that touches another from the query around it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/physics/detail/Narrowphase3D.h"
#include "platform/physics/detail/Shapes3D.h"
#include "platform/physics/detail/Trees3D.h"

namespace pa::physics_detail {
namespace {

// How a round changes things, and how many there are.
struct Mix {
    const char* what;
    std::uint32_t seed;
    int entries;
    // Chance that a new entry is a mover, that a mover is kinematic; that an entry is a
    // trigger, heard.
    float movers;
    float kinematic;
    float triggers;
    float heard;
    // Half the side of the cube the shapes lie in.
    float spread;
    int rounds;
    // Chance, each round, that nearly every mover comes to rest at once (a field landing).
    float fieldRests;
};

void PrintTo(const Mix& mix, std::ostream* out) {
    *out << mix.what << ", seed " << mix.seed;
}

struct Broadphase {
    explicit Broadphase(const Mix& m) : random(m.seed), mix(m) {}

    float uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    }
    bool chance(float p) { return uniform(0.0f, 1.0f) < p; }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    Vec3 somewhere() {
        const float x = uniform(-mix.spread, mix.spread);
        const float y = uniform(0.0f, 2.0f);
        return {x, y, uniform(-mix.spread, mix.spread)};
    }

    // An entry as the world makes one: shape built at a scale, pose, and what it is.
    Entry3D& make() {
        auto e = std::make_unique<Entry3D>();
        e->id = static_cast<std::uint32_t>(entries.size());
        Collider3D c;
        const int kind = below(3);
        if (kind == 0) {
            c.shape = Collider3D::Shape::Sphere;
            c.radius = uniform(0.1f, 0.6f);
        } else if (kind == 1) {
            c.shape = Collider3D::Shape::Capsule;
            c.radius = uniform(0.1f, 0.4f);
            c.height = uniform(0.3f, 2.0f);
        } else {
            c.shape = Collider3D::Shape::Box;
            const float x = uniform(0.2f, 1.5f);
            const float y = uniform(0.2f, 1.5f);
            c.size = {x, y, uniform(0.2f, 1.5f)};
            // Now and then a zone wider than a cell level.
            if (chance(0.05f)) c.size.x = uniform(5.0f, 40.0f);
        }
        e->shape = makeShape(c, Vec3(1.0f), e->geometry);
        if (e->shape) {
            e->body = std::make_unique<btCollisionObject>();
            e->body->setUserPointer(e.get());
            e->body->setCollisionShape(e->shape.get());
            e->breaking = e->shape->getContactBreakingThreshold(gContactBreakingThreshold);
        }
        const bool mover = chance(mix.movers);
        e->motion = !mover                  ? Motion::Static
                    : chance(mix.kinematic) ? Motion::Kinematic
                                            : Motion::Dynamic;
        e->trigger = chance(mix.triggers);
        e->listens = chance(mix.heard);
        e->quiet = e->trigger && !e->listens;
        e->origin = somewhere();
        if (chance(0.5f)) {
            const float a = uniform(0, 360);
            const float b = uniform(0, 360);
            e->rotation = rotationFromEuler({a, b, uniform(0, 360)});
        }
        e->stepStart = e->origin;
        // Some stand still or creep, as walkers do between their leaves' moves.
        const float pace = chance(0.5f) ? 0.0f : chance(0.5f) ? 0.02f : 0.3f;
        paces.push_back({uniform(-pace, pace), uniform(-pace, pace), uniform(-pace, pace)});
        entries.push_back(std::move(e));
        return *entries.back();
    }

    bool isMover(const Entry3D& e) const { return e.inWorld && e.leafTree == LeafTree::Movers; }

    void add(Entry3D& e) {
        trees.insert(e, e.motion != Motion::Static);
        e.inWorld = true;
    }
    void drop(Entry3D& e) {
        trees.remove(e);
        e.inWorld = false;
        e.resting = false;
    }
    void rest(std::vector<Entry3D*> bodies) {
        for (Entry3D* e : bodies)
            e->resting = true;
        trees.toStill(bodies);
    }
    void wake(Entry3D& e) {
        e.resting = false;
        trees.remove(e);
        trees.insert(e, true);
    }

    void build() {
        trees.deferInserts();
        for (int i = 0; i < mix.entries; ++i)
            add(make());
        trees.buildTrees();
        trees.reserveFor(mix.entries);
    }

    // What a round does between two looks: the movers move (a step), and scripts add,
    // remove, move, rest and wake.
    void round() {
        std::vector<Entry3D*> movers;
        for (auto& e : entries)
            if (isMover(*e)) movers.push_back(e.get());
        // A field falling at one pace, or movers each their own way.
        const bool onePace = chance(0.3f);
        const Vec3 pace{0, -uniform(0.0f, 0.3f), 0};
        for (Entry3D* e : movers) {
            e->stepStart = e->origin;
            e->origin += onePace ? pace : paces[e->id];
        }
        trees.refreshMovers(movers);

        const int changes = below(6);
        for (int i = 0; i < changes; ++i) {
            Entry3D& e =
                *entries[static_cast<std::size_t>(below(static_cast<int>(entries.size())))];
            switch (below(5)) {
                case 0: {
                    // Now and then right where a mover is.
                    Entry3D& fresh = make();
                    if (e.inWorld && chance(0.5f)) fresh.origin = e.origin + Vec3(0.3f, 0, 0);
                    add(fresh);
                    break;
                }
                case 1:
                    if (e.inWorld) {
                        drop(e);
                    } else {
                        add(e);
                    }
                    break;
                case 2:
                    // Moved by a script: a resting body wakes where it is taken.
                    if (!e.inWorld) break;
                    if (e.resting) wake(e);
                    e.origin = somewhere();
                    trees.refresh(e);
                    break;
                case 3:
                    if (e.inWorld && e.resting) wake(e);
                    break;
                default:
                    if (isMover(e) && e.motion == Motion::Dynamic) rest({&e});
            }
        }
        if (chance(mix.fieldRests)) {
            std::vector<Entry3D*> landing;
            for (auto& e : entries)
                if (isMover(*e) && e->motion == Motion::Dynamic && chance(0.95f))
                    landing.push_back(e.get());
            rest(landing);
        }
    }

    std::string name(const Entry3D& e) const {
        return std::to_string(e.id) +
               (isMover(e) ? "m"
                : e.quiet  ? "q"
                           : "s") +
               (e.resting ? "r" : "");
    }

    // Checks one round's trees against every pair of the shapes in the world.
    void check(int round) {
        std::map<PairKey, int> walked;
        std::string wrong;
        auto pair = [&](Entry3D& a, Entry3D& b) {
            if (!isMover(a) && !isMover(b))
                wrong += "\n  a pair without a mover: " + name(a) + " " + name(b);
            ++walked[pairKey(a.id, b.id)];
        };
        auto ball = [&](Entry3D& mover, const CellGrid::Slot& slot) {
            Entry3D& b = *static_cast<Entry3D*>(slot.data);
            if (slot.id != b.id || !(slot.centre == b.origin) || slot.resting != b.resting)
                wrong += "\n  a ball's slot disagrees with its entry: " + name(b);
            pair(mover, b);
        };
        const bool whole = trees.forEachPair(pair, ball, entries.size() * entries.size());
        ASSERT_TRUE(whole) << "round " << round;
        for (const auto& [k, n] : walked)
            if (n > 1) wrong += "\n  walked twice: " + std::to_string(k);

        // The capped walk brings every pair of the full walk but those of two plain movers
        // (dynamic, unheard) past the cap, and those of two plain triggers, which matter to
        // nobody; with a cap above any count it brings all the others.
        for (int cap : {1, 1 << 20}) {
            std::set<PairKey> capped;
            auto keep = [&](Entry3D& a, Entry3D& b) { capped.insert(pairKey(a.id, b.id)); };
            auto keepBall = [&](Entry3D& m, const CellGrid::Slot& s) {
                keep(m, *static_cast<Entry3D*>(s.data));
            };
            trees.forEachPairCapped(keep, keepBall, cap, [](Entry3D&) {});
            for (const auto& [k, n] : walked) {
                const Entry3D& a = *entries[pairLow(k)];
                const Entry3D& b = *entries[pairHigh(k)];
                auto plain = [&](const Entry3D& e) {
                    return isMover(e) && !e.listens && e.motion == Motion::Dynamic;
                };
                const bool mayLose = plain(a) && plain(b) && (cap == 1 || (a.trigger && b.trigger));
                if (capped.count(k) == 0 && !mayLose)
                    wrong += "\n  the walk capped at " + std::to_string(cap) + " lost " + name(a) +
                             " " + name(b);
            }
        }

        Touch t;
        for (std::size_t i = 0; i < entries.size(); ++i)
            for (std::size_t j = i + 1; j < entries.size(); ++j) {
                Entry3D& a = *entries[i];
                Entry3D& b = *entries[j];
                if (!a.inWorld || !b.inWorld || !narrow.touch(a, b, t)) continue;
                const PairKey k = pairKey(a.id, b.id);
                // A still one near whatever it touches, asked as the world's wakes ask.
                for (auto [x, y] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
                    if (isMover(*y)) continue;
                    const Entry3D* still = y;
                    bool found = false;
                    trees.forEachStillNear(*x, kTouchSlop,
                                           [&](Entry3D& n) { found |= &n == still; });
                    if (!found) wrong += "\n  not near " + name(*x) + ": " + name(*y);
                }
                if (!isMover(a) && !isMover(b)) continue;
                // A quiet one matters to a mover that hears, or leans on a solid one.
                const Entry3D& m = isMover(a) ? a : b;
                const Entry3D& o = isMover(a) ? b : a;
                const bool needed =
                    isMover(o) || !o.quiet || m.listens || (o.resting && !m.trigger);
                if (needed && walked.count(k) == 0)
                    wrong += "\n  touching, not walked: " + name(a) + " " + name(b);
            }
        EXPECT_EQ(wrong, "") << "round " << round;
    }

    std::mt19937 random;
    const Mix& mix;
    std::vector<std::unique_ptr<Entry3D>> entries;
    // By id: how far each moves in a round of its own pace.
    std::vector<Vec3> paces;
    Trees3D trees;
    Narrowphase3D narrow;
};

const Mix kMixes[] = {
    {"a mixed square", 1, 120, 0.4f, 0.3f, 0.4f, 0.4f, 4.0f, 60, 0.05f},
    {"the same, another seed", 2, 120, 0.4f, 0.3f, 0.4f, 0.4f, 4.0f, 60, 0.05f},
    {"a few movers among many still ones", 3, 400, 0.03f, 0.5f, 0.5f, 0.3f, 8.0f, 80, 0.0f},
    {"the same, another seed", 7, 400, 0.03f, 0.5f, 0.5f, 0.3f, 8.0f, 80, 0.0f},
    {"a field over a few still ones, landing at once", 4, 200, 0.95f, 0.0f, 0.3f, 0.1f, 5.0f, 40,
     0.3f},
    {"the same, another seed", 5, 200, 0.95f, 0.0f, 0.3f, 0.1f, 5.0f, 40, 0.3f},
    {"quiet triggers at rest under heard and solid movers", 6, 300, 0.6f, 0.2f, 0.8f, 0.2f, 4.0f,
     60, 0.2f},
};

class Trees3DOracle : public testing::TestWithParam<Mix> {};

TEST_P(Trees3DOracle, EveryTouchingPairIsWalkedOnceAndEveryStillShapeIsNear) {
    Broadphase b(GetParam());
    b.build();
    b.check(0);
    for (int r = 1; r <= GetParam().rounds && !testing::Test::HasFailure(); ++r) {
        b.round();
        b.check(r);
    }
}

INSTANTIATE_TEST_SUITE_P(Mixes, Trees3DOracle, testing::ValuesIn(kMixes),
                         [](const testing::TestParamInfo<Mix>& info) {
                             return "seed" + std::to_string(info.param.seed);
                         });

}  // namespace
}  // namespace pa::physics_detail
