// A fight zone: holds up to twenty opponents and, when the giant walks in, sends the
// first `opCount` of them into the fight (only for the group sizes the zone knows).
#pragma once

#include "giant/GiantRules.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

class giantAttacker : public pa::Script {
public:
    static void bind(pa::ScriptBinder<giantAttacker>& b);

    // Called by the giant as it enters the zone: op1 first, then upward.
    void attack();

    // op1 ... op20: each carries a giantOpponent.
    pa::Ref<pa::GameObject> op[giant::kZoneSlots];
    // How many of them the zone sends; a count outside the group table sends none.
    int opCount = 0;
};
