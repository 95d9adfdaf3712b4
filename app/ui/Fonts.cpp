#include "app/ui/Fonts.h"

#include <imgui.h>

#include <filesystem>
#include <iostream>
#include <numbers>

namespace app {

namespace {

// Game labels are scaled from this bake: big enough that large titles stay sharp.
constexpr float kGameBakePixels = 72.0f;
constexpr float kMenuPoints = 21.0f;

ImFont* addFont(const char* file, float pixels) {
    ImGuiIO& io = ImGui::GetIO();
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
        if (ImFont* f = io.Fonts->AddFontFromFileTTF(file, pixels)) return f;
    }
    std::cerr << "pocket-arcade: warning: font " << file
              << " is missing (Debian package fonts-dejavu-core); using the built-in font\n";
    ImFontConfig config;
    config.SizePixels = pixels;
    return io.Fonts->AddFontDefault(&config);
}

}  // namespace

ImFont* Fonts::gameFor(float points) const {
    const float pixels = points * pixelScale;
    ImFont* best = game;
    for (ImFont* bake : smallGame)
        if (bake && bake->FontSize >= pixels) best = bake;
    return best;
}

Fonts loadFonts(float pixelScale) {
    Fonts fonts;
    fonts.pixelScale = pixelScale;
    // The menu font is the default one, baked for the framebuffer and shown at point size.
    fonts.menu = addFont(kMenuFontFile, kMenuPoints * pixelScale);
    fonts.game = addFont(kGameFontFile, kGameBakePixels);
    float pixels = kGameBakePixels;
    for (ImFont*& bake : fonts.smallGame) {
        pixels /= std::numbers::sqrt2_v<float>;
        bake = addFont(kGameFontFile, pixels);
    }
    ImGui::GetIO().FontGlobalScale = 1.0f / pixelScale;
    return fonts;
}

}  // namespace app
