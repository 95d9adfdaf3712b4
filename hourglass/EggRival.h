// What the egg race's rivals share (the hourglass race's `hourOpponent`, the minion
// battle's `minionOpponent`): the plan-walk-home cycle on the rival's navigation agent. A
// plan with the trip's load carried sends the rival home to `area`; otherwise it searches by
// tag from where it stands and, shortly after, walks to the last target in range in search
// order (not the nearest), keeping its last choice when none is in range. Each trip's load
// is drawn afresh. Each rival keeps its carried count, what it takes and where it delivers.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
class NavAgent;
}

// One rival's numbers.
struct EggRivalRules {
    // A trip's load: a uniform pick of loadMin..loadMax, both included.
    int loadMin = 3;
    int loadMax = 5;
    // Scaled seconds from a search to the walk, and from a plan with a full load to the
    // walk home.
    float walkDelay = 0.2f;
    float homeDelay = 0.4f;
    // Targets farther than this squared distance (world units squared) from where the
    // rival searched are not considered.
    float pickRangeSquared = 50.0f;
    // Physics steps held up (touching what it may not take) before it plans again.
    float waitStepsToReplan = 10.0f;
};

class EggRival : public pa::Script {
public:
    // Registers the shared fields and methods under the rival class `T`.
    template <class T>
    static void bindRival(pa::ScriptBinder<T>& b) {
        b.template field<int>("eggsToCollect", &T::eggsToCollect);
        b.template field<pa::Ref<pa::GameObject>>("area", &T::area);
        b.template field<std::vector<pa::Ref<pa::GameObject>>>("targets", &T::targets);
        b.template field<pa::Ref<pa::GameObject>>("closest", &T::closest);
        b.template field<pa::Vec3>("pos", &T::pos);
        b.template field<float>("waitTime", &T::waitTime);
        b.method("begin", &T::begin);
        b.method("beginArea", &T::beginArea);
    }

    // Walks to the last target in range of the last search (kept from before when none is).
    void begin();
    // Walks to `area`.
    void beginArea();

    // The load of this trip: pieces to gather before heading home.
    int eggsToCollect = 0;
    // Where it walks with a full load.
    pa::Ref<pa::GameObject> area;
    // What the last search found, in the scene's search order, walked over a moment later:
    // a piece taken in between still stands in the list.
    std::vector<pa::Ref<pa::GameObject>> targets;
    // The target walked to; kept until a search finds another in range.
    pa::Ref<pa::GameObject> closest;
    // Where the rival stood at the last search.
    pa::Vec3 pos{0.0f};
    // Physics steps held up since the last plan.
    float waitTime = 0.0f;

protected:
    explicit EggRival(const EggRivalRules& rules) : rules_(rules) {}

    // The plan: the hold-up count starts again; with `carried` at the trip's load, the walk
    // home after homeDelay; else a search for `tag` (an empty tag searches nothing and keeps
    // the last search) and the walk after walkDelay.
    void plan(int carried, std::string_view tag);
    // A new trip's load.
    void drawLoad();
    // Held up long enough to plan again.
    bool heldUp() const { return waitTime >= rules_.waitStepsToReplan; }
    // The navigation agent on the rival's own object.
    pa::NavAgent* agent() const;

private:
    EggRivalRules rules_;
};
