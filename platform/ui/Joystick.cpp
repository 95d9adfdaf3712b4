#include "platform/ui/Joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GlmConvert.h"

namespace pa {

namespace {

Vec2 clampLength(Vec2 v) {
    float len = pa::length(v);
    return len > 1.0f ? v / len : v;
}

// The tilt for a drag of `reach` handle radii: 0 inside the dead zone, then rising as a
// power of the rest to 1 at the rim and beyond.
float tiltFor(float reach) {
    if (reach <= kStickDeadZone) return 0.0f;
    const float past = std::min(1.0f, (reach - kStickDeadZone) / (1.0f - kStickDeadZone));
    return std::pow(past, kStickResponsePower);
}

}  // namespace

void Joystick::press(int pointerId, Vec2 position) {
    if (pointer_ >= 0) return;
    pointer_ = pointerId;
    origin_ = position;
    axes_ = Vec2(0.0f);
    offset_ = Vec2(0.0f);
}

void Joystick::drag(int pointerId, Vec2 position) {
    if (pointerId != pointer_) return;
    const Vec2 reach = (position - origin_) / handleRadius;
    const float length = pa::length(reach);
    offset_ = clampLength(reach) * handleRadius;
    axes_ = length > 0.0f ? reach / length * tiltFor(length) : Vec2(0.0f);
}

void Joystick::release(int pointerId) {
    if (pointerId != pointer_) return;
    cancel();
}

void Joystick::cancel() {
    pointer_ = -1;
    axes_ = Vec2(0.0f);
    offset_ = Vec2(0.0f);
}

void Joystick::setAxes(Vec2 axes) {
    axes_ = clampLength(axes);
}

}  // namespace pa
