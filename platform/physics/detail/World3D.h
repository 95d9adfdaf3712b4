// Module-private. The 3D world behind Physics3D: one entry per collider object, the
// movers list, rest and wake, the step's pipeline and its contact reports.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/GrowAhead.h"
#include "platform/core/Scene.h"
#include "platform/physics/Contacts.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/detail/Entry3D.h"
#include "platform/physics/detail/Narrowphase3D.h"
#include "platform/physics/detail/PairTracker.h"
#include "platform/physics/detail/Trees3D.h"

namespace pa::physics_detail {

class World3D {
public:
    explicit World3D(Scene& scene);
    ~World3D();

    void show(GameObject& object);
    void hide(GameObject& object);
    void step(float dt);
    const std::vector<ContactEvent>& events() const { return events_; }

    std::size_t colliderCount() const { return inWorld_; }
    std::size_t moverCount() const { return movers_.size(); }
    Physics3DCounts counts() const;
    // Physics3D::growAhead.
    bool growAhead() { return pa::growAhead(entries_) || trees_.growAhead(); }
    const Entry3D* find(const GameObject& object) const;
    // The object is going for good (reclaimed while hidden): drops its entry.
    void forget(const GameObject& object);

private:
    Entry3D* entry(const GameObject& object) const;
    Entry3D& entryFor(GameObject& object);
    // Reads the object's world transform into the entry; rebuilds the shape when the
    // scale changed. Returns true when the shape was rebuilt.
    bool readTransform(Entry3D& e);
    void writeBodyPose(Entry3D& e);
    void addMover(Entry3D& e);
    void dropMover(Entry3D& e);
    // The bodies come to rest (those still awake and in the world; the others are
    // dropped from the list).
    void restAll(std::vector<Entry3D*>& bodies);
    void wake(Entry3D& e);
    // Wakes the resting bodies whose boxes meet the entry's (a static collider appeared
    // or moved there).
    void wakeRestingIn(const Entry3D& e);
    // Wakes the resting bodies that the entry's shape touches where it is now.
    void wakeRestingTouching(Entry3D& e);
    // The resting bodies that the solid entry touches lean on it: they are checked at the
    // next step, and wake if it has left them.
    void noteLeaning(Entry3D& e);
    // The resting bodies but the entry whose boxes come within touching distance of its
    // shape, into `out`.
    void restingNear(const Entry3D& e, std::vector<Entry3D*>& out) const;
    // A script (or a parent) moved the object.
    void moved(GameObject& object);
    void gatherTouches();
    // Sorts keyedTouches_ by key.
    void sortKeyed();
    void considerPair(Entry3D& x, Entry3D& y);
    // The same for a mover and a quiet ball of the grid, from what the grid keeps of it.
    void considerQuietBall(Entry3D& mover, const CellGrid::Slot& ball);
    void report();
    void checkLeaning();

    Scene& scene_;
    Narrowphase3D narrow_;
    Trees3D trees_;

    // By object id; an entry stays until its object is forgotten.
    std::vector<std::unique_ptr<Entry3D>> entries_;
    std::vector<Entry3D*> movers_;
    std::size_t inWorld_ = 0;
    std::size_t resting_ = 0;
    std::uint64_t stepNumber_ = 0;
    // A mover met kMaxBodyTouches others at the last step: this one is capped too.
    bool crowded_ = false;
    // By object id, set for the movers of the step under way: the pair bookkeeping asks
    // about thousands of resting bodies a step, and a bit each stays in cache where their entries
    // do not.
    std::vector<bool> simulatedNow_;
    // The ids marked there.
    std::vector<std::uint32_t> markedNow_;
    Physics3DCounts counts_;

    PairTracker pairs_;
    std::vector<Touch> touches_;
    std::vector<Touch> sorted_;
    std::vector<std::pair<PairKey, std::uint32_t>> order_;
    std::vector<std::pair<PairKey, std::uint32_t>> orderSpare_;
    // The pairs that only a begin or an end may be heard of, by key alone: a walker's
    // touches of the balls in a pile, which need neither a place in the solver nor a
    // stay. The rest of the step's touches are in touches_.
    std::vector<PairKey> keyedTouches_;
    std::vector<PairKey> keyedSpare_;
    std::vector<PairKey> heardKeys_;
    std::vector<PairKey> begins_;
    std::vector<PairKey> ends_;
    // Pairs of a dynamic body (high half of the key) and a solid mover against it:
    // last step's, and this step's being gathered.
    std::vector<PairKey> leaning_;
    std::vector<PairKey> leaningNow_;
    std::vector<Entry3D*> toRest_;
    std::vector<Entry3D*> toWake_;
    // restingNear's lists: the bodies to wake, and (filled while those wake) the bodies
    // leaning on one woken.
    std::vector<Entry3D*> wakeNear_;
    std::vector<Entry3D*> leanNear_;
    std::vector<GameObject*> movedObjects_;
    std::vector<ContactEvent> events_;
};

}  // namespace pa::physics_detail
