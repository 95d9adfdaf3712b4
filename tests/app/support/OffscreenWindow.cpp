#include "tests/app/support/OffscreenWindow.h"

#include <dlfcn.h>

#include <iostream>

namespace app::test {

namespace {

// Mesa keeps some allocations reachable only from its own globals, and SDL unloads the
// driver with the last window, after which the leak checker of sanitizer builds would
// call them leaks. Keeping the driver loaded for the whole test process keeps them
// reachable, as they are in any running player.
void keepGlDriverLoaded() {
    static const bool done = [] {
        for (const char* lib : {"libEGL.so.1", "libEGL_mesa.so.0", "libGLX_mesa.so.0",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
        return true;
    }();
    (void)done;
}

}  // namespace

std::unique_ptr<GlWindow> tryOffscreenWindow(bool openGlEs) {
    keepGlDriverLoaded();
    WindowDef def;
    def.offscreen = true;
    def.openGlEs = openGlEs;
    try {
        return std::make_unique<GlWindow>(def);
    } catch (const WindowError& e) {
        std::cerr << "offscreen window: " << e.what() << "\n";
        return nullptr;
    }
}

}  // namespace app::test
