// The desktop player's entry: opens the window (offscreen for screenshots) and runs a
// session on it.
#include "app/Player.h"

#include <iostream>
#include <memory>
#include <new>

#include "app/GlWindow.h"
#include "app/PlayerSession.h"
#include "app/ReplaceFile.h"
#include "platform/core/Error.h"
#include "platform/engine/Engine.h"
#ifdef __EMSCRIPTEN__
#include "app/WebHooks.h"
#endif

namespace app {

namespace {

const char* const kNoDisplayHelp =
    "pocket-arcade: no display to open a window on.\n"
    "  Render offscreen instead:   pocket-arcade --screenshot FILE.png --frames N [--scene NAME]\n"
    "                              (SDL's offscreen video driver on Mesa; no display needed)\n"
    "  Or run a scenario headless: pocket-arcade play FILE\n";

// The window, or null after telling the user why there is none.
std::unique_ptr<GlWindow> openWindow(bool offscreen) {
    WindowDef wd;
    wd.offscreen = offscreen;
    try {
        return std::make_unique<GlWindow>(wd);
    } catch (const WindowError& e) {
        if (e.noDisplay()) {
            std::cerr << kNoDisplayHelp;
        } else {
            std::cerr << "pocket-arcade: " << e.what() << "\n";
            if (offscreen)
                std::cerr << "  offscreen rendering needs Mesa's EGL and drivers (Debian: "
                             "libegl-mesa0, libgl1-mesa-dri)\n";
        }
        return nullptr;
    }
}

}  // namespace

int runPlayer(const pa::ScriptRegistry& registry, const PlayerDef& def) {
    try {
        pa::EngineDef ed;
        ed.scenesDir = def.scenesDir;
        ed.dataDir = def.dataDir;
        ed.seed = def.seed;
        auto engine = std::make_unique<pa::Engine>(registry, ed);
        for (const std::string& w : engine->loadWarnings())
            std::cerr << "pocket-arcade: warning: " << w << "\n";
        // A screenshot of a scene that cannot load, or onto something other than a regular
        // file (a FIFO, a device, a folder), is refused before any window opens.
        if (def.screenshot) {
            if (const std::string kind = notRegularFile(*def.screenshot); !kind.empty()) {
                throw std::runtime_error("cannot write the screenshot \"" + *def.screenshot +
                                         "\": it is " + kind + ", not a regular file");
            }
            engine->loadSceneNow(def.firstScene);
        }
        std::unique_ptr<GlWindow> window = openWindow(def.screenshot.has_value());
        if (!window) return 2;
        auto session = std::make_unique<PlayerSession>(*engine, *window, !def.screenshot);
        if (def.screenshot) return session->runScreenshot(*def.screenshot, def.frames);
        session->record(def.seed, def.record);
        if (def.watch) session->watchScenes();
        session->allowInspector(def.inspector);
#ifdef __EMSCRIPTEN__
        // The browser's frame loop runs on after this call has gone and its stack is
        // reused: the engine, window and session live as long as the page.
        setWebEngine(engine.release());
        setWebMenu(&session->menu());
        window.release();
        return session.release()->runWindow(def.firstScene);
#else
        return session->runWindow(def.firstScene);
#endif
    } catch (const std::runtime_error& e) {
        // A bad first scene for a screenshot, an unusable data folder, or a renderer this
        // driver refuses: the message says which.
        std::cerr << "pocket-arcade: " << e.what() << "\n";
        return 2;
    } catch (const std::bad_alloc&) {
        // Past what a scene load or a frame turns into its own error (the engine's start,
        // the window's).
        std::cerr << "pocket-arcade: out of memory\n";
        return 2;
    }
}

}  // namespace app
