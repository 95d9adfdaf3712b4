#include "hourglass/hourHourPlayer.h"

#include "hourglass/Countdown.h"
#include "platform/ui/UiComponents.h"

void hourHourPlayer::bind(pa::ScriptBinder<hourHourPlayer>& b) {
    b.field("count", &hourHourPlayer::count);
    b.field("timeText", &hourHourPlayer::timeText);
    b.field("canvasText", &hourHourPlayer::canvasText);
    b.method("countdown", &hourHourPlayer::countdown);
}

void hourHourPlayer::onStart() {
    // Timers wait in scaled time, so nothing runs down before the begin button.
    invokeRepeating(&hourHourPlayer::countdown, hourglass::kFirstStepDelay,
                    hourglass::kPlayerStepInterval);
}

void hourHourPlayer::onFrame() {
    hourglass::showCount(count, timeText, canvasText);
}

void hourHourPlayer::countdown() {
    hourglass::stepDown(count);
}
