#include "app/GameIndex.h"

#include "platform/core/Reflection.h"
#include "shell/ShellScripts.h"

// Mini-game folders join the build as they are written.
#if __has_include("fruit/FruitScripts.h")
#include "fruit/FruitScripts.h"
#define PA_HAS_FRUIT 1
#endif
#if __has_include("burger/BurgerScripts.h")
#include "burger/BurgerScripts.h"
#define PA_HAS_BURGER 1
#endif
#if __has_include("cases/CasesScripts.h")
#include "cases/CasesScripts.h"
#define PA_HAS_CASES 1
#endif

namespace app {

void registerAllScripts(pa::ScriptRegistry& registry) {
    shell::registerShellScripts(registry);
#ifdef PA_HAS_FRUIT
    fruit::registerFruitScripts(registry);
#endif
#ifdef PA_HAS_BURGER
    burger::registerBurgerScripts(registry);
#endif
#ifdef PA_HAS_CASES
    cases::registerCasesScripts(registry);
#endif
}

const std::vector<MiniGame>& miniGames() {
    static const std::vector<MiniGame> games = {
#ifdef PA_HAS_FRUIT
        {"Fruit farm", "fruit"},
#endif
#ifdef PA_HAS_BURGER
        {"Burger run", "burger1"},
#endif
#ifdef PA_HAS_CASES
        {"Case run", "cs"},
#endif
    };
    return games;
}

}  // namespace app
