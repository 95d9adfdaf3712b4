// A red-side lane unit (tagged "enemyMinion"): fights "ourMinion" units and wears down the
// "greenAncient". It plans 0.1 s after start, counts every physics step of a contact (so
// after a first fight it no longer re-targets every frame) and hits a little harder.
#pragma once

#include "minion/MinionUnit.h"

class minionOfEnemy : public MinionUnit {
public:
    static void bind(pa::ScriptBinder<minionOfEnemy>& b);

    minionOfEnemy() : MinionUnit(minion::kEnemySide) {}
};
