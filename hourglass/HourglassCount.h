// What the player's (`hourHourPlayer`) and the rivals' (`hourHour`) hourglasses share: 25
// steps (or the scene's count), one lost every step interval from 1 s after the race
// begins, never below 0; deliveries add steps. The count shows on the hourglass's 3D text
// and on its UI label. Only the step interval sets the two apart.
#pragma once

#include "hourglass/HourRules.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
class UiText;
class WorldText;
}  // namespace pa

class HourglassCount : public pa::Script {
public:
    // `stepInterval`: seconds of scaled time between steps.
    explicit HourglassCount(float stepInterval) : stepInterval_(stepInterval) {}

    // Registers the shared fields and methods under the hourglass class `T`.
    template <class T>
    static void bindCount(pa::ScriptBinder<T>& b) {
        b.template field<int>("count", &T::count);
        b.template field<pa::Ref<pa::WorldText>>("timeText", &T::timeText);
        b.template field<pa::Ref<pa::UiText>>("canvasText", &T::canvasText);
        b.method("countdown", &T::countdown);
    }

    void onStart() override;
    void onFrame() override;

    // One step off, never below 0; the repeating call "countdown".
    void countdown();

    // Steps left; raised by deliveries.
    int count = hourglass::kHourglassStart;
    pa::Ref<pa::WorldText> timeText;
    pa::Ref<pa::UiText> canvasText;

private:
    float stepInterval_;
};
