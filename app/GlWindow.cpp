#include "app/GlWindow.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <cstring>

namespace app {

namespace {

bool isHeadlessDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// The attributes apply to the next context created, so they are set afresh for each attempt.
// Returns null on failure, which lets the caller try the other profile.
SDL_GLContext makeContext(SDL_Window* window, bool es) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    return SDL_GL_CreateContext(window);
}

// Shrinks a portrait window that would not fit the display, keeping its shape.
void fitToDisplay(int& w, int& h) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    // The tighter side decides, after a margin of 40 by 60. A 540x960 window on a usable area of
    // 1000x540 gets min(960/540, 480/960) = 0.5 and becomes 270x480. At 0.2 or less the size is
    // left alone.
    const float room = std::min((usable.w - 40.0f) / w, (usable.h - 60.0f) / h);
    if (room < 1.0f && room > 0.2f) {
        w = static_cast<int>(w * room);
        h = static_cast<int>(h * room);
    }
}

}  // namespace

GlWindow::GlWindow(const WindowDef& def) : offscreen_(def.offscreen) {
    if (def.offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw WindowError(std::string("cannot start SDL video: ") + SDL_GetError(), !def.offscreen);
    if (!def.offscreen && isHeadlessDriver(SDL_GetCurrentVideoDriver())) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("no display to open a window on", true);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
#ifdef __EMSCRIPTEN__
    // A phone's canvas has two or three pixels per point, and a thin line between tiles
    // falls on one or two of them by turns (a moire over a grid): there the page's canvas
    // is multisampled, so edges blend evenly. A canvas of one pixel a point shows no such
    // moire and is spared the cost, which a browser drawing in software feels.
    if (emscripten_get_device_pixel_ratio() >= 1.5) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);
    }
#endif
    int w = def.width;
    int h = def.height;
    if (!def.offscreen) fitToDisplay(w, h);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!def.offscreen) flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                               h, flags);
    if (!window_) {
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("cannot open a window: " + error, false);
    }
#ifdef __EMSCRIPTEN__
    // The browser offers WebGL 2, which is OpenGL ES 3.0.
    const bool esOnly = true;
#else
    const bool esOnly = def.openGlEs;
#endif
    if (!esOnly) context_ = makeContext(window_, false);
    if (!context_) {
        // Devices with OpenGL ES only: the shaders are written for both.
        context_ = makeContext(window_, true);
        es_ = context_ != nullptr;
    }
    if (!context_) {
        std::string error = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("cannot create an OpenGL 3.3 or OpenGL ES 3.0 context: " + error, false);
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Vsync paces an on-screen window; offscreen frames run as fast as they render.
    vsync_ = !def.offscreen && SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync_) SDL_GL_SetSwapInterval(0);
}

// The context goes before its window, and both before the video subsystem they depend on.
GlWindow::~GlWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

pa::Vec2 GlWindow::points() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

int GlWindow::pixelWidth() const {
    int w = 0;
    SDL_GL_GetDrawableSize(window_, &w, nullptr);
    return w;
}

int GlWindow::pixelHeight() const {
    int h = 0;
    SDL_GL_GetDrawableSize(window_, nullptr, &h);
    return h;
}

}  // namespace app
