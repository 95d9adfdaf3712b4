// A rival's hourglass: 25 steps (or the scene's count), one lost every second from 1 s after
// the race begins; deliveries add steps. At 0 its rival drops out.
#pragma once

#include "hourglass/HourRules.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
class UiText;
class WorldText;
}  // namespace pa

class hourHour : public pa::Script {
public:
    static void bind(pa::ScriptBinder<hourHour>& b);

    void onStart() override;
    void onFrame() override;

    // One step off, never below 0; the repeating call "countdown".
    void countdown();

    // Steps left; raised by deliveries.
    int count = hourglass::kHourglassStart;
    pa::Ref<pa::WorldText> timeText;
    pa::Ref<pa::UiText> canvasText;
};
