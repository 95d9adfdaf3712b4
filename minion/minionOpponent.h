// The minion battle's rival (the red side), walked by its navigation agent. It plans,
// walks from "crab" way-point to way-point taking eggs at the "bad" spawners it crosses
// until it carries its load for the trip (3 to 5), then walks to its `area` and deposits
// at its zone, which sets how many minions its side's spawner still releases.
#pragma once

#include <vector>

#include "minion/MinionRules.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
class NavAgent;
}

class minionOpponent : public pa::Script {
public:
    static void bind(pa::ScriptBinder<minionOpponent>& b);

    void onStart() override;
    void onFrame() override;
    void onContactBegin(pa::GameObject& other) override;
    void onContactStay(pa::GameObject& other) override;

    // Planning: `area` with a full load, else a search for way-points.
    void getTarget();
    // Walks to the last way-point in range of the search (kept from before when none is).
    void begin();
    // Walks to `area`.
    void beginArea();
    // Plans again shortly and shows the first `eggCount` of the carried eggs.
    void checkEgg();

    // Eggs carried, 0 to 10.
    int eggCount = 0;
    // The load of this trip: eggs to gather before heading for `area`.
    int eggsToCollect = 0;
    // egg1 ... egg10: the carried eggs on the rival.
    pa::Ref<pa::GameObject> egg[minion::kCarryMax];
    // Where it walks with a full load (at its deposit zone).
    pa::Ref<pa::GameObject> area;
    // The red side's minion spawner (carrying minionEnemySpawner) that deposits refill.
    pa::Ref<pa::GameObject> spawner;
    // The way-points found by the last search, in the scene's search order.
    std::vector<pa::Ref<pa::GameObject>> targets;
    // The way-point walked to; kept until a search finds another in range.
    pa::Ref<pa::GameObject> closest;
    // Where the rival stood at the last search.
    pa::Vec3 pos{0.0f};
    // Physics steps spent touching egg spawners since the last plan.
    float waitTime = 0.0f;

private:
    // The navigation agent on the rival's own object.
    pa::NavAgent* agent() const;
    void takeEgg(pa::GameObject& eggSpawner);
    void deposit();
};
