/*
 * Ties the scripts of the harvester, its spinning part and the crop field to names in the
 * registry, through one call that adds them all.
 */
#include "harvester/HarvesterScripts.h"

#include "harvester/burgerObstacle.h"
#include "harvester/playerTractor.h"
#include "harvester/tractorBulk.h"
#include "harvester/tractorPlant.h"
#include "platform/core/ScriptRegistry.h"

namespace harvester {

void registerHarvesterScripts(pa::ScriptRegistry& registry) {
    registry.add<playerTractor>("playerTractor");
    registry.add<burgerObstacle>("burgerObstacle");
    registry.add<tractorPlant>("tractorPlant");
    registry.add<tractorBulk>("tractorBulk");
}

}  // namespace harvester
