/*
 * Registers the members inherited from HourglassCount for the player's hourglass.
 */
#include "hourglass/hourHourPlayer.h"

#include "platform/ui/UiComponents.h"

void hourHourPlayer::bind(pa::ScriptBinder<hourHourPlayer>& b) {
    bindCount(b);
}
