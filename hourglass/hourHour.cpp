/*
 * Registers the count, texts and countdown inherited from HourglassCount for rivals.
 */
#include "hourglass/hourHour.h"

#include "platform/ui/UiComponents.h"

void hourHour::bind(pa::ScriptBinder<hourHour>& b) {
    bindCount(b);
}
