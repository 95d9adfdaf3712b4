// Dear ImGui on the player's window: its context, the SDL2 and OpenGL3 backends, the
// fonts and the menu style. One per window; the window's context must be current.
#pragma once

#include <SDL.h>

#include "app/GlWindow.h"
#include "app/ui/Fonts.h"

namespace app {

class ImGuiLayer {
public:
    explicit ImGuiLayer(GlWindow& window);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    const Fonts& fonts() const { return fonts_; }
    void processEvent(const SDL_Event& event);
    void newFrame();
    // Ends the frame and draws it over what is in the framebuffer.
    void render();

private:
    Fonts fonts_;
};

}  // namespace app
