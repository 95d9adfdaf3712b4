#include "app/GameIndex.h"

#include "burger/BurgerScripts.h"
#include "cases/CasesScripts.h"
#include "fishing/FishingScripts.h"
#include "flower/FlowerScripts.h"
#include "fruit/FruitScripts.h"
#include "giant/GiantScripts.h"
#include "harvester/HarvesterScripts.h"
#include "hourglass/HourglassScripts.h"
#include "platform/core/Reflection.h"
#include "shell/ShellScripts.h"

namespace app {

void registerAllScripts(pa::ScriptRegistry& registry) {
    shell::registerShellScripts(registry);
    fruit::registerFruitScripts(registry);
    burger::registerBurgerScripts(registry);
    cases::registerCasesScripts(registry);
    harvester::registerHarvesterScripts(registry);
    giant::registerGiantScripts(registry);
    hourglass::registerHourglassScripts(registry);
    fishing::registerFishingScripts(registry);
    flower::registerFlowerScripts(registry);
}

const std::vector<MiniGame>& miniGames() {
    static const std::vector<MiniGame> games = {
        {"Fruit farm", "fruit"},    {"Burger run", "burger1"},    {"Case run", "cs"},
        {"Harvester", "harvester"}, {"Giant fight", "giant"},     {"Fruit farm", "fruit"},
        {"Burger run", "burger1"},  {"Case run", "cs"},           {"Hourglass race", "hour"},
        {"Fruit farm", "fruit"},    {"Burger run", "burger1"},    {"Case run", "cs"},
        {"Fishing", "fish"},        {"Flower garden", "flower1"},
    };
    return games;
}

}  // namespace app
