/*
 * Converts points between canvas units and screen pixels with one uniform scale, measuring each
 * point from its anchor.
 */
#include "platform/ui/CanvasLayout.h"

#include <algorithm>

#include "platform/core/Constants.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiComponents.h"

namespace pa {

namespace {
const Vec2 kCanvas{kCanvasWidth, kCanvasHeight};
}

// The smaller ratio wins: a 2160 x 1920 screen gives min(2, 1) = 1.
CanvasLayout::CanvasLayout(Vec2 screenSize)
    : screen_(screenSize),
      scale_(std::min(screenSize.x / kCanvasWidth, screenSize.y / kCanvasHeight)) {}

Vec2 CanvasLayout::toScreen(Vec2 canvasPosition, Vec2 anchor) const {
    return anchor * screen_ + (canvasPosition - anchor * kCanvas) * scale_;
}

Vec2 CanvasLayout::toCanvas(Vec2 screenPosition, Vec2 anchor) const {
    // A screen without width or height has scale 0, which must not become a divisor.
    if (scale_ <= 0.0f) return anchor * kCanvas;
    return anchor * kCanvas + (screenPosition - anchor * screen_) / scale_;
}

ScreenRect CanvasLayout::rectOf(const GameObject& object) const {
    const UiRect* r = object.get<UiRect>();
    Vec2 anchor = r ? r->anchor : Vec2(0.5f);
    // The object's x scale sizes both axes.
    Vec2 half = (r ? r->size * 0.5f : Vec2(0.0f)) * object.lossyScale().x * scale_;
    Vec3 p = object.position();
    Vec2 c = toScreen({p.x, p.y}, anchor);
    return {c - half, c + half};
}

}  // namespace pa
