// The player's SDL2 window with its OpenGL context (3.3 core, or ES 3.0 where only that
// exists). Offscreen windows use SDL's offscreen video driver (EGL on Mesa), which needs
// no display: screenshots, tests and benchmarks render through them.
#pragma once

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "platform/core/Math.h"

namespace app {

// No window could be opened. `noDisplay` tells a missing display (a headless machine)
// from a broken one.
class WindowError : public std::runtime_error {
public:
    WindowError(const std::string& message, bool noDisplay)
        : std::runtime_error(message), noDisplay_(noDisplay) {}
    bool noDisplay() const { return noDisplay_; }

private:
    bool noDisplay_;
};

struct WindowDef {
    // Window size in points; an on-screen window shrinks to fit the display.
    int width = 540;
    int height = 960;
    bool offscreen = false;
    // Ask for OpenGL ES 3.0 only, as a phone would have (the shaders keep to it).
    bool openGlEs = false;
    std::string title = "Pocket Arcade";
};

class GlWindow {
public:
    // Starts SDL's video, opens the window and makes its context current. Throws WindowError.
    explicit GlWindow(const WindowDef& def);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* sdl() const { return window_; }
    SDL_GLContext context() const { return context_; }
    bool offscreen() const { return offscreen_; }
    // Window size in points (what mouse and touch positions use).
    pa::Vec2 points() const;
    // Framebuffer size in pixels (larger than points on a high-DPI screen).
    int pixelWidth() const;
    int pixelHeight() const;
    // The GLSL version line the context takes, for Dear ImGui's renderer.
    const char* glslVersion() const { return es_ ? "#version 300 es" : "#version 330 core"; }
    // True when presenting waits for the display's refresh.
    bool vsync() const { return vsync_; }
    void swap() { SDL_GL_SwapWindow(window_); }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool offscreen_ = false;
    bool es_ = false;
    bool vsync_ = false;
};

}  // namespace app
