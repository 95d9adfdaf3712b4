// A build without the desktop player (PA_BUILD_PLAYER=OFF): points at the console.
#include <iostream>

#include "app/Player.h"

namespace app {

int runPlayer(const pa::ScriptRegistry&, const PlayerDef&) {
    std::cerr << "pocket-arcade: this build has no desktop player (PA_BUILD_PLAYER=OFF); run a "
                 "scenario with\n  pocket-arcade play FILE [--data-dir DIR] [--seed N]\n";
    return 2;
}

}  // namespace app
