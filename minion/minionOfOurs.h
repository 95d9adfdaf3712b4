// A green-side lane unit (tagged "ourMinion"): fights "enemyMinion" units and wears down the
// "redAncient".
#pragma once

#include "minion/MinionUnit.h"

class minionOfOurs : public MinionUnit {
public:
    static void bind(pa::ScriptBinder<minionOfOurs>& b);

    minionOfOurs() : MinionUnit(minion::kOurSide) {}
};
