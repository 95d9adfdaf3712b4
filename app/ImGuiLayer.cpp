/*
 * Wraps Dear ImGui's global context and its two backends. A frame runs processEvent for the
 * waiting events, newFrame, the drawing calls, then render.
 */
#include "app/ImGuiLayer.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "app/ui/GameMenu.h"

namespace app {

ImGuiLayer::ImGuiLayer(GlWindow& window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // The player keeps no window layout between runs.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    const pa::Vec2 points = window.points();
    // Pixels per point: 1080 pixels across 540 points gives 2, so fonts stay sharp on a high-DPI
    // screen. A zero width or scale falls back to 1.
    const float pixelScale =
        points.x > 0.0f ? static_cast<float>(window.pixelWidth()) / points.x : 1.0f;
    fonts_ = loadFonts(pixelScale > 0.0f ? pixelScale : 1.0f);
    applyMenuStyle();
    ImGui_ImplSDL2_InitForOpenGL(window.sdl(), window.context());
    ImGui_ImplOpenGL3_Init(window.glslVersion());
}

// The backends keep their data in the ImGui context, so it goes last.
ImGuiLayer::~ImGuiLayer() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void ImGuiLayer::processEvent(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
}

void ImGuiLayer::newFrame() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void ImGuiLayer::render() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace app
