#include "hourglass/HourglassCount.h"

#include <string>

#include "platform/core/Format.h"
#include "platform/ui/UiComponents.h"

void HourglassCount::onStart() {
    // Timers wait in scaled time, so nothing runs down before the begin button.
    invokeRepeating(&HourglassCount::countdown, hourglass::kFirstStepDelay, stepInterval_);
}

void HourglassCount::onFrame() {
    const std::string text = pa::formatNumber(count);
    if (timeText) timeText->text = text;
    pa::setText(canvasText, text);
}

void HourglassCount::countdown() {
    if (count >= 1) --count;
}
