/*
 * Ties the separate games together: one call hands the registry to the shell and each game in
 * turn, and a fixed table pairs menu titles with starting scenes.
 */
#include "app/GameIndex.h"

#include "burger/BurgerScripts.h"
#include "cases/CasesScripts.h"
#include "fruit/FruitScripts.h"
#include "giant/GiantScripts.h"
#include "harvester/HarvesterScripts.h"
#include "platform/core/Reflection.h"
#include "shell/ShellScripts.h"
#include "toilet/ToiletScripts.h"

namespace app {

void registerAllScripts(pa::ScriptRegistry& registry) {
    shell::registerShellScripts(registry);
    fruit::registerFruitScripts(registry);
    burger::registerBurgerScripts(registry);
    cases::registerCasesScripts(registry);
    harvester::registerHarvesterScripts(registry);
    giant::registerGiantScripts(registry);
    toilet::registerToiletScripts(registry);
}

// Built on the first call and kept until the program ends, so callers may hold the reference.
const std::vector<MiniGame>& miniGames() {
    static const std::vector<MiniGame> games = {
        {"Fruit farm", "fruit"},    {"Burger run", "burger1"}, {"Case run", "cs"},
        {"Harvester", "harvester"}, {"Giant fight", "giant"},  {"Toilet cleaning", "wc"},

    };
    return games;
}

}  // namespace app
