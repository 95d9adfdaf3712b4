/*
 * Turns one pointer's drag from its press point into axes of length at most 1, ignoring other
 * pointers until release or cancel.
 */
#include "platform/ui/Joystick.h"

#include "platform/core/GlmConvert.h"

namespace pa {

namespace {

Vec2 clampLength(Vec2 v) {
    float len = pa::length(v);
    return len > 1.0f ? v / len : v;
}

}  // namespace

void Joystick::press(int pointerId, Vec2 position) {
    if (pointer_ >= 0) return;
    pointer_ = pointerId;
    origin_ = position;
    axes_ = Vec2(0.0f);
}

void Joystick::drag(int pointerId, Vec2 position) {
    if (pointerId != pointer_) return;
    // With handleRadius 100, a drag of (300, 400) gives (3, 4), length 5, clamped to (0.6, 0.8).
    axes_ = clampLength((position - origin_) / handleRadius);
}

void Joystick::release(int pointerId) {
    if (pointerId != pointer_) return;
    cancel();
}

void Joystick::cancel() {
    pointer_ = -1;
    axes_ = Vec2(0.0f);
}

void Joystick::setAxes(Vec2 axes) {
    axes_ = clampLength(axes);
}

}  // namespace pa
