// The minion battle's rival (the red side) on the egg race's cycle (EggRival.h, shared
// with the hourglass race): it plans, walks from "crab" way-point to way-point taking eggs
// at the "bad" spawners it crosses until it carries its load for the trip (3 to 5), then
// walks to its `area` and deposits at its zone, which sets how many minions its side's
// spawner still releases.
#pragma once

#include "hourglass/EggRival.h"
#include "minion/MinionRules.h"
#include "platform/core/Reflection.h"

class minionOpponent : public EggRival {
public:
    static void bind(pa::ScriptBinder<minionOpponent>& b);
    minionOpponent();

    void onStart() override;
    void onFrame() override;
    void onContactBegin(pa::GameObject& other) override;
    void onContactStay(pa::GameObject& other) override;

    // Planning: `area` with a full load, else a search for way-points.
    void getTarget();
    // Plans again shortly and shows the first `eggCount` of the carried eggs.
    void checkEgg();

    // Eggs carried, 0 to 10.
    int eggCount = 0;
    // egg1 ... egg10: the carried eggs on the rival.
    pa::Ref<pa::GameObject> egg[minion::kCarryMax];
    // The red side's minion spawner (carrying minionEnemySpawner) that deposits refill.
    pa::Ref<pa::GameObject> spawner;
    // Of EggRival's: `area` is at its deposit zone, `targets` holds the way-points, and
    // `waitTime` counts the steps spent touching egg spawners.

private:
    void takeEgg(pa::GameObject& eggSpawner);
    void deposit();
};
