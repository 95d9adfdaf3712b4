#include "hourglass/hourHour.h"

#include "hourglass/Countdown.h"
#include "platform/ui/UiComponents.h"

void hourHour::bind(pa::ScriptBinder<hourHour>& b) {
    b.field("count", &hourHour::count);
    b.field("timeText", &hourHour::timeText);
    b.field("canvasText", &hourHour::canvasText);
    b.method("countdown", &hourHour::countdown);
}

void hourHour::onStart() {
    // Timers wait in scaled time, so nothing runs down before the begin button.
    invokeRepeating(&hourHour::countdown, hourglass::kFirstStepDelay,
                    hourglass::kRivalStepInterval);
}

void hourHour::onFrame() {
    hourglass::showCount(count, timeText, canvasText);
}

void hourHour::countdown() {
    hourglass::stepDown(count);
}
