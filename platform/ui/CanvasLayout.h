// Maps the 1080 x 1920 reference canvas onto a screen of any size. The canvas scales
// uniformly to fit; each element keeps its offset from its anchor point, so a label
// anchored to the top-left corner stays in that corner on a wider screen.
// Screen positions are pixels with the origin at the bottom-left and y up.
#pragma once

#include "platform/core/Math.h"

namespace pa {

class GameObject;

struct ScreenRect {
    Vec2 min;
    Vec2 max;
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

class CanvasLayout {
public:
    explicit CanvasLayout(Vec2 screenSize);
    Vec2 screenSize() const { return screen_; }
    // Screen pixels per canvas unit.
    float scale() const { return scale_; }
    Vec2 toScreen(Vec2 canvasPosition, Vec2 anchor) const;
    Vec2 toCanvas(Vec2 screenPosition, Vec2 anchor) const;
    // The on-screen rectangle of a UI object (its UiRect, or a zero-size rect).
    ScreenRect rectOf(const GameObject& object) const;

private:
    Vec2 screen_;
    float scale_;
};

}  // namespace pa
