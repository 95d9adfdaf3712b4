#include "app/GameIndex.h"

#include "platform/core/Reflection.h"
#include "shell/ShellScripts.h"

namespace app {

void registerAllScripts(pa::ScriptRegistry& registry) { shell::registerShellScripts(registry); }

const std::vector<MiniGame>& miniGames() {
    static const std::vector<MiniGame> games = {
        {"Boot", "boot"},
    };
    return games;
}

}  // namespace app
