// A part of the fabric. Touched by the cutter, it drops along its own down axis; a second
// later it is counted on the cutter's fabricPlayer (a good part as a wrong cut, a must-cut
// part towards the goal; a part with both flags counts for both, with neither for none)
// and goes.
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

class fabricFall : public pa::Script {
public:
    static void bind(pa::ScriptBinder<fabricFall>& b);

    void onStart() override;
    void onFrame() override;

    // The cutter touched the part: it drops, and is counted 1 s later (scaled time).
    void fallIt();
    // The delayed count: adds to the cutter's counters and hides the part.
    void kill();

    // Declared in the order they are bound.
    // Set by scene data: the part must not be cut.
    bool good = false;
    // Set by scene data: the part is on the cutting line.
    bool mustCut = false;

private:
    bool fall = false;
    // The cutter, tagged "Player", found at start.
    pa::Ref<pa::GameObject> player;
};
