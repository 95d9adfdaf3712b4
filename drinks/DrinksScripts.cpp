/*
 * Makes `playerDrink` known to the script registry under its own class name.
 */
#include "drinks/DrinksScripts.h"

#include "drinks/playerDrink.h"
#include "platform/core/ScriptRegistry.h"

namespace drinks {

void registerDrinksScripts(pa::ScriptRegistry& registry) {
    registry.add<playerDrink>("playerDrink");
}

}  // namespace drinks
