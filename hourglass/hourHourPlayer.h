// The player's hourglass: one step lost every 0.85 s. At 0 the player has lost.
#pragma once

#include "hourglass/HourglassCount.h"

class hourHourPlayer : public HourglassCount {
public:
    hourHourPlayer() : HourglassCount(hourglass::kPlayerStepInterval) {}

    static void bind(pa::ScriptBinder<hourHourPlayer>& b);
};
