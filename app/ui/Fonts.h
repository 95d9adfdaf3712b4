// The fonts of the player, in Dear ImGui's atlas: a bold face baked large for the game's
// labels (drawn at any size), the same face baked smaller for small labels, and a regular
// face for the game menu.
#pragma once

#include <array>

struct ImFont;

namespace app {

inline constexpr const char* kGameFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* kMenuFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The game face's smaller bakes, each the one before over the square root of 2, down to
// about 6 pixels.
inline constexpr int kSmallGameBakes = 7;

struct Fonts {
    ImFont* game = nullptr;
    std::array<ImFont*, kSmallGameBakes> smallGame{};
    ImFont* menu = nullptr;
    // Framebuffer pixels per window point.
    float pixelScale = 1.0f;

    // The bake of the game face to draw text `points` tall from: the smallest bake at least
    // that tall, so that glyphs are shrunk by at most the square root of 2. Shrunk much
    // further, plain filtering steps over thin strokes (a distant "+1" reads "-1").
    ImFont* gameFor(float points) const;
};

// Adds both faces to the current ImGui context's atlas; `pixelScale` is framebuffer pixels
// per window point. A missing font file falls back to ImGui's built-in font with a
// warning on stderr, so the player still shows its text.
Fonts loadFonts(float pixelScale);

}  // namespace app
