#include "app/ui/Fonts.h"

#include <imgui.h>

#include <filesystem>
#include <iostream>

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

Fonts loadFonts(float pixelScale) {
    Fonts fonts;
    // The menu font is the default one, baked for the framebuffer and shown at point size.
    fonts.menu = addFont(kMenuFontFile, kMenuPoints * pixelScale);
    fonts.game = addFont(kGameFontFile, kGameBakePixels);
    ImGui::GetIO().FontGlobalScale = 1.0f / pixelScale;
    return fonts;
}

}  // namespace app
