// The desktop player's entry: opens the window (offscreen for screenshots) and runs a
// session on it.
#include "app/Player.h"

#include <iostream>
#include <memory>

#include "app/GlWindow.h"
#include "app/PlayerSession.h"
#include "platform/core/Error.h"
#include "platform/engine/Engine.h"

namespace app {

namespace {

const char* const kNoDisplayHelp =
    "pocket-arcade: no display to open a window on.\n"
    "  Render offscreen instead:   pocket-arcade --screenshot FILE.png --frames N [--scene NAME]\n"
    "                              (SDL's offscreen video driver on Mesa; no display needed)\n"
    "  Or run a scenario headless: pocket-arcade play FILE\n";

}  // namespace

int runPlayer(const pa::ScriptRegistry& registry, const PlayerDef& def) {
    WindowDef wd;
    wd.offscreen = def.screenshot.has_value();
    std::unique_ptr<GlWindow> window;
    try {
        window = std::make_unique<GlWindow>(wd);
    } catch (const WindowError& e) {
        if (e.noDisplay()) {
            std::cerr << kNoDisplayHelp;
        } else {
            std::cerr << "pocket-arcade: " << e.what() << "\n";
            if (wd.offscreen)
                std::cerr << "  offscreen rendering needs Mesa's EGL and drivers (Debian: "
                             "libegl-mesa0, libgl1-mesa-dri)\n";
        }
        return 2;
    }
    try {
        pa::EngineDef ed;
        ed.scenesDir = def.scenesDir;
        ed.dataDir = def.dataDir;
        ed.seed = def.seed;
        pa::Engine engine(registry, ed);
        for (const std::string& w : engine.loadWarnings())
            std::cerr << "pocket-arcade: warning: " << w << "\n";
        PlayerSession session(engine, *window);
        if (def.screenshot)
            return session.runScreenshot(def.firstScene, *def.screenshot, def.frames);
        return session.runWindow(def.firstScene);
    } catch (const std::runtime_error& e) {
        // The engine's own errors (an unusable data folder) and a renderer this driver
        // refuses both end the run with their message.
        std::cerr << "pocket-arcade: " << e.what() << "\n";
        return 2;
    }
}

}  // namespace app
