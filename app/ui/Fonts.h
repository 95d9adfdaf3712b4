// The fonts of the player, in Dear ImGui's atlas: a bold face baked large for the game's
// labels (drawn at any size) and a regular face for the game menu.
#pragma once

struct ImFont;

namespace app {

inline constexpr const char* kGameFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* kMenuFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Fonts {
    ImFont* game = nullptr;
    ImFont* menu = nullptr;
};

// Adds both faces to the current ImGui context's atlas; `pixelScale` is framebuffer pixels
// per window point. A missing font file falls back to ImGui's built-in font with a
// warning on stderr, so the player still shows its text.
Fonts loadFonts(float pixelScale);

}  // namespace app
