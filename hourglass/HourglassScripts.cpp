/*
 * Adds the race's player, rival, hourglass and spawner scripts to the given registry, each under a
 * string spelled like its class. HourglassCount is not added itself, only the two classes derived
 * from it.
 */
#include "hourglass/HourglassScripts.h"

#include "hourglass/eggSpawn.h"
#include "hourglass/hourHour.h"
#include "hourglass/hourHourPlayer.h"
#include "hourglass/hourOpponent.h"
#include "hourglass/playerHour.h"
#include "platform/core/ScriptRegistry.h"

namespace hourglass {

void registerHourglassScripts(pa::ScriptRegistry& registry) {
    registry.add<playerHour>("playerHour");
    registry.add<hourOpponent>("hourOpponent");
    registry.add<hourHourPlayer>("hourHourPlayer");
    registry.add<hourHour>("hourHour");
    registry.add<eggSpawn>("eggSpawn");
}

}  // namespace hourglass
