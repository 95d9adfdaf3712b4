#include "app/GameIndex.h"

#include "burger/BurgerScripts.h"
#include "cases/CasesScripts.h"
#include "fruit/FruitScripts.h"
#include "platform/core/ScriptRegistry.h"
#include "shell/ShellScripts.h"

namespace app {

void registerAllScripts(pa::ScriptRegistry& registry) {
    shell::registerShellScripts(registry);
    fruit::registerFruitScripts(registry);
    burger::registerBurgerScripts(registry);
    cases::registerCasesScripts(registry);
}

const std::vector<MiniGame>& miniGames() {
    static const std::vector<MiniGame> games = {
        {"Fruit farm", "fruit"},
        {"Burger run", "burger1"},
        {"Case run", "cs"},
    };
    return games;
}

}  // namespace app
