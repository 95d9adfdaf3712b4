/*
 * Turns its object around `target` a little each frame.
 */
#include "cases/skinShower.h"

#include "platform/core/GameObject.h"

void skinShower::bind(pa::ScriptBinder<skinShower>& b) {
    b.field("target", &skinShower::target);
}

void skinShower::onFrame() {
    // A 0.02 s frame turns it 1 degree.
    if (target) object().rotateAround(target->position(), kDegreesPerSecond * frameTime());
}
