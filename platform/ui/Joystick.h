// The floating joystick: it appears where a press starts that hits no button. Its axes
// point along the drag from there; their length grows from 0 past a small dead zone to 1
// at the handle radius (see the stick's feel in Constants.h), so each axis is in [-1, 1].
// Only the press that started it moves it; release, a cancelled touch or lost focus set it
// back to zero. Positions are screen points, so the travel has one physical size on every
// screen.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Constants.h"
#include "platform/core/Math.h"

namespace pa {

class Joystick : public ComponentOf<Joystick> {
public:
    // Drag, in screen points, at which the stick is fully out. [Limit: > 0]
    float handleRadius = kStickTravelPoints;

    float horizontal() const { return axes_.x; }
    float vertical() const { return axes_.y; }
    Vec2 axes() const { return axes_; }

    // True while a press holds the stick.
    bool held() const { return pointer_ >= 0; }
    Vec2 origin() const { return origin_; }
    // Under the finger, held within the handle radius.
    Vec2 knob() const { return origin_ + offset_; }

    // A press that hit no button. Ignored while another press holds the stick.
    void press(int pointerId, Vec2 position);
    void drag(int pointerId, Vec2 position);
    void release(int pointerId);
    // Focus lost or touch cancelled: let go whatever holds it.
    void cancel();
    // Sets the axes directly (arrow keys, the console's `stick`), clamped to length 1.
    void setAxes(Vec2 axes);

private:
    int pointer_ = -1;
    Vec2 origin_{0.0f};
    Vec2 axes_{0.0f};
    // The drag from the origin, clamped to the handle radius.
    Vec2 offset_{0.0f};
};

}  // namespace pa
