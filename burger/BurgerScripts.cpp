/*
 * Ties each burger script class to the string it is looked up by. The headers are included here
 * because the templated add needs the full classes, while callers get by with a forward-declared
 * registry.
 */
#include "burger/BurgerScripts.h"

#include "burger/burgerCheese.h"
#include "burger/burgerGreens.h"
#include "burger/burgerHead.h"
#include "burger/burgerObject.h"
#include "burger/burgerPlayer.h"
#include "burger/burgerTomato.h"
#include "platform/core/ScriptRegistry.h"

namespace burger {

void registerBurgerScripts(pa::ScriptRegistry& registry) {
    // The runner bench asks the player object for its script by this same string, so the two must
    // change together.
    registry.add<burgerPlayer>("burgerPlayer");
    registry.add<burgerObject>("burgerObject");
    registry.add<burgerCheese>("burgerCheese");
    registry.add<burgerGreens>("burgerGreens");
    registry.add<burgerTomato>("burgerTomato");
    registry.add<burgerHead>("burgerHead");
}

}  // namespace burger
