// Centred, word-wrapped text for the UI drawer.
#pragma once

#include <imgui.h>

#include <string_view>

namespace app {

struct TextStyle {
    ImFont* font;
    // Line height in points.
    float size;
    ImU32 color;
    // A soft drop shadow keeps light text readable over the 3D scene.
    bool shadow = true;
};

// Draws `text` centred in the box [min, max] (points, y down), breaking lines at spaces to
// fit its width when `wrap` is set; explicit line breaks always break.
void drawTextBlock(ImDrawList& list, const TextStyle& style, ImVec2 min, ImVec2 max,
                   std::string_view text, bool wrap);

// The largest size up to `size` at which one line of `text` fits `width`.
float fitTextSize(ImFont& font, float size, float width, std::string_view text);

}  // namespace app
