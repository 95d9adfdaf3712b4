#include "tests/app/support/OffscreenWindow.h"

#include <iostream>

namespace app::test {

std::unique_ptr<GlWindow> tryOffscreenWindow(bool openGlEs) {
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
