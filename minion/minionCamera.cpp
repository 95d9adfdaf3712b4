/*
 * Takes the target-minus-camera offset once on start and subtracts it from the target's position
 * at each physics step; with no target the camera stays put.
 */
#include "minion/minionCamera.h"

#include "platform/core/GameObject.h"

void minionCamera::bind(pa::ScriptBinder<minionCamera>& b) {
    b.field("target", &minionCamera::target);
    b.field("targetPos", &minionCamera::targetPos);
}

void minionCamera::onStart() {
    if (target) targetPos = target->position() - object().position();
}

void minionCamera::onPhysicsStep() {
    if (target) object().setPosition(target->position() - targetPos);
}
