/*
 * Turns by speed times frame time; without a target the coin stays still.
 */
#include "cases/coinRotate.h"

#include "platform/core/GameObject.h"

void coinRotate::bind(pa::ScriptBinder<coinRotate>& b) {
    b.field("target", &coinRotate::target);
}

void coinRotate::onFrame() {
    if (target) object().rotateAround(target->position(), kDegreesPerSecond * frameTime());
}
