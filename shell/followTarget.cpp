/*
 * Measures the gap to the target once at the start, then restores it every frame on the marked
 * axes.
 */
#include "shell/followTarget.h"

#include "platform/core/GameObject.h"

void followTarget::bind(pa::ScriptBinder<followTarget>& b) {
    b.field("target", &followTarget::target);
    b.field("axes", &followTarget::axes);
}

void followTarget::onStart() {
    if (target) offset = object().position() - target->position();
}

void followTarget::onFrame() {
    if (!target) return;
    const pa::Vec3 here = object().position();
    const pa::Vec3 wanted = target->position() + offset;
    // Any nonzero mark follows fully, so 0.5 acts like 1; an unmarked axis gets its current world
    // value back.
    object().setPosition({axes.x != 0.0f ? wanted.x : here.x, axes.y != 0.0f ? wanted.y : here.y,
                          axes.z != 0.0f ? wanted.z : here.z});
}
