#include "app/ui/UiDrawer.h"

#include <imgui.h>

#include <algorithm>

#include "app/ui/Fonts.h"
#include "app/ui/TextBlock.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiComponents.h"

namespace app {

namespace {

// Smallest label worth drawing, in points.
constexpr float kMinTextPoints = 3.0f;
// Smallest size a drawn canvas text is shown at, in points (CSS pixels in the browser):
// a layout made for a large window stays readable on a phone, whose canvas is scaled
// down further. Longer texts wrap in their box instead.
constexpr float kMinReadablePoints = 12.0f;

float readable(float size) {
    return std::max(size, kMinReadablePoints);
}

ImU32 toColor(pa::Vec4 c) {
    auto channel = [](float v) {
        // Clamping stops out-of-range colours from spilling into neighbouring channels, and the
        // half rounds to nearest: 0.5 becomes 128.
        return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return IM_COL32(channel(c.x), channel(c.y), channel(c.z), channel(c.w));
}

// Dark text on light fills, white on dark ones.
ImU32 contrastOn(pa::Vec4 fill) {
    // The weights are the usual luma ones, green counting most: (1, 0.8, 0.2) gives about 0.79 and
    // so dark text. Alpha plays no part.
    float luma = 0.299f * fill.x + 0.587f * fill.y + 0.114f * fill.z;
    return luma > 0.6f ? IM_COL32(30, 30, 36, 255) : IM_COL32(255, 255, 255, 255);
}

struct Box {
    ImVec2 min;
    ImVec2 max;
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    ImVec2 centre() const { return {0.5f * (min.x + max.x), 0.5f * (min.y + max.y)}; }
};

Box boxOf(const pa::GameObject& o, const pa::CanvasLayout& layout) {
    pa::ScreenRect r = layout.rectOf(o);
    const float h = layout.screenSize().y;
    // The flip swaps the edges, as the rectangle's upper edge becomes the smaller y: 100 to 200 in
    // a 960-point window becomes 760 to 860.
    return {{r.min.x, h - r.max.y}, {r.max.x, h - r.min.y}};
}

void drawShape(ImDrawList& list, const Box& b, const std::string& shape, ImU32 color) {
    if (shape == "circle") {
        list.AddCircleFilled(b.centre(), 0.5f * std::min(b.width(), b.height()), color, 48);
    } else if (shape == "diamond") {
        ImVec2 c = b.centre();
        list.AddQuadFilled({c.x, b.min.y}, {b.max.x, c.y}, {c.x, b.max.y}, {b.min.x, c.y}, color);
    } else {
        // Any other shape name, "rect" included, ends up as a rounded rectangle.
        list.AddRectFilled(b.min, b.max, color, 0.12f * std::min(b.width(), b.height()));
    }
}

void drawCaption(ImDrawList& list, const Fonts& fonts, const Box& b, const std::string& text,
                 ImU32 color) {
    if (text.empty()) return;
    float size = fitTextSize(*fonts.game, 0.5f * b.height(), 0.9f * b.width(), text);
    if (size < kMinTextPoints) return;
    drawTextBlock(list, {fonts.gameFor(readable(size)), readable(size), color, false}, b.min, b.max,
                  text, size < kMinReadablePoints);
}

// An image: its sprite's silhouette and caption, tinted by the image colour; without a
// sprite, a plain rectangle of the image colour.
void drawImage(ImDrawList& list, const Fonts& fonts, const Box& b, const pa::UiImage& image) {
    const pa::Sprite* s = image.sprite;
    pa::Vec4 fill = image.color * (s ? s->color : pa::Vec4(1.0f));
    // A bar's step: only its share of the width, from the left.
    Box shown = b;
    if (s && s->fill < 1.0f) shown.max.x = b.min.x + s->fill * b.width();
    if (shown.width() > 0.0f)
        drawShape(list, shown, s ? s->shape : std::string("rect"), toColor(fill));
    if (s) drawCaption(list, fonts, b, s->label, contrastOn(fill));
}

void drawButtonFace(ImDrawList& list, const Box& b) {
    const float round = 0.22f * std::min(b.width(), b.height());
    const float lip = std::max(2.0f, 0.08f * b.height());
    // The darker rectangle goes first and sits lower by the lip; the lighter one covers all but a
    // strip along the bottom, which gives a raised look. At height 100 the lip is 8 points.
    list.AddRectFilled({b.min.x, b.min.y + lip}, b.max, IM_COL32(176, 92, 16, 255), round);
    list.AddRectFilled(b.min, {b.max.x, b.max.y - lip}, IM_COL32(250, 160, 40, 255), round);
}

// One canvas object in box `b`: its image (or a button's face), a button's label and its
// text.
void drawUiObject(ImDrawList& list, const Fonts& fonts, const pa::GameObject& o, const Box& b,
                  const pa::CanvasLayout& layout, const pa::UiButton* focused) {
    const auto* image = o.get<pa::UiImage>();
    const bool imageShown = image && image->enabled;
    if (imageShown) drawImage(list, fonts, b, *image);
    if (const auto* button = o.get<pa::UiButton>()) {
        if (!imageShown) drawButtonFace(list, b);
        if (button == focused) {
            const float pad = std::max(3.0f, 0.06f * b.height());
            list.AddRect({b.min.x - pad, b.min.y - pad}, {b.max.x + pad, b.max.y + pad},
                         IM_COL32(255, 255, 255, 230), 0.25f * b.height(), 0, 0.5f * pad + 1.0f);
        }
        if (!button->label.empty()) {
            float size =
                fitTextSize(*fonts.game, 0.45f * b.height(), 0.88f * b.width(), button->label);
            ImU32 color = imageShown
                              ? contrastOn(image->color *
                                           (image->sprite ? image->sprite->color : pa::Vec4(1.0f)))
                              : IM_COL32(255, 255, 255, 255);
            if (size >= kMinTextPoints)
                drawTextBlock(list,
                              {fonts.gameFor(readable(size)), readable(size), color, !imageShown},
                              b.min, b.max, button->label, size < kMinReadablePoints);
        }
    }
    if (const auto* text = o.get<pa::UiText>()) {
        float size = text->fontSize * layout.scale();
        if (size >= kMinTextPoints)
            drawTextBlock(list,
                          {fonts.gameFor(readable(size)), readable(size), toColor(text->color)},
                          b.min, b.max, text->text, b.width() > 0.0f);
    }
}

}  // namespace

void drawWorldLabels(ImDrawList& list, const Fonts& fonts, const SceneView& view) {
    for (const WorldLabel& l : view.labels) {
        if (l.pixelHeight < kMinTextPoints || l.text->text.empty()) continue;
        // Very near labels would fill the screen; keep them readable instead.
        float size = std::min(l.pixelHeight, 400.0f);
        ImVec2 at{l.screen.x, l.screen.y};
        drawTextBlock(list, {fonts.gameFor(size), size, toColor(l.text->color)}, at, at,
                      l.text->text, false);
    }
}

void drawCanvas(ImDrawList& list, const Fonts& fonts, const SceneView& view,
                const pa::CanvasLayout& layout, const pa::UiButton* focused) {
    for (const pa::GameObject* o : view.uiObjects)
        drawUiObject(list, fonts, *o, boxOf(*o, layout), layout, focused);
}

void drawOverlay(ImDrawList& list, const Fonts& fonts, const pa::GameObject& object,
                 const pa::CanvasLayout& layout, pa::Vec2 shift) {
    Box b = boxOf(object, layout);
    const ImVec2 by{shift.x * layout.scale(), -shift.y * layout.scale()};
    b.min = {b.min.x + by.x, b.min.y + by.y};
    b.max = {b.max.x + by.x, b.max.y + by.y};
    drawUiObject(list, fonts, object, b, layout, nullptr);
}

void drawJoystick(ImDrawList& list, const pa::Joystick& stick, const pa::CanvasLayout& layout) {
    if (!stick.held()) return;
    // The stick keeps screen points, as the drawing does.
    const float h = layout.screenSize().y;
    const pa::Vec2 o = stick.origin();
    const pa::Vec2 k = stick.knob();
    const float radius = stick.handleRadius;
    list.AddCircleFilled({o.x, h - o.y}, radius, IM_COL32(255, 255, 255, 40), 64);
    list.AddCircle({o.x, h - o.y}, radius, IM_COL32(255, 255, 255, 170), 64,
                   std::max(2.0f, 0.06f * radius));
    list.AddCircleFilled({k.x, h - k.y}, 0.42f * radius, IM_COL32(255, 255, 255, 200), 48);
}

}  // namespace app
