// The player's hourglass: 25 steps (or the scene's count), one lost every 0.85 s from 1 s
// after the race begins; deliveries add steps. At 0 the player has lost.
#pragma once

#include "hourglass/HourRules.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
class UiText;
class WorldText;
}  // namespace pa

class hourHourPlayer : public pa::Script {
public:
    static void bind(pa::ScriptBinder<hourHourPlayer>& b);

    void onStart() override;
    void onFrame() override;

    // One step off, never below 0; the repeating call "countdown".
    void countdown();

    // Steps left; raised by deliveries.
    int count = hourglass::kHourglassStart;
    pa::Ref<pa::WorldText> timeText;
    pa::Ref<pa::UiText> canvasText;
};
