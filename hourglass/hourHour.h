// A rival's hourglass: one step lost every second. At 0 its rival drops out.
#pragma once

#include "hourglass/HourglassCount.h"

class hourHour : public HourglassCount {
public:
    hourHour() : HourglassCount(hourglass::kRivalStepInterval) {}

    static void bind(pa::ScriptBinder<hourHour>& b);
};
