#include "app/GameIndex.h"

#include "burger/BurgerScripts.h"
#include "cases/CasesScripts.h"
#include "election/ElectionScripts.h"
#include "fruit/FruitScripts.h"
#include "harvester/HarvesterScripts.h"
#include "platform/core/Reflection.h"
#include "shell/ShellScripts.h"

namespace app {

void registerAllScripts(pa::ScriptRegistry& registry) {
    shell::registerShellScripts(registry);
    fruit::registerFruitScripts(registry);
    burger::registerBurgerScripts(registry);
    cases::registerCasesScripts(registry);
    harvester::registerHarvesterScripts(registry);
    election::registerElectionScripts(registry);
}

const std::vector<MiniGame>& miniGames() {
    static const std::vector<MiniGame> games = {
        {"Fruit farm", "fruit"},    {"Burger run", "burger1"}, {"Case run", "cs"},
        {"Harvester", "harvester"}, {"Election", "vote"},
    };
    return games;
}

}  // namespace app
