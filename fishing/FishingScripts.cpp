/*
 * Adds the four fishing script classes to the registry, for the catcher, the spawners, the
 * swimmers and the caught items, each under its class name.
 */
#include "fishing/FishingScripts.h"

#include "fishing/fishObjMove.h"
#include "fishing/fishPuppet.h"
#include "fishing/fishSpawn.h"
#include "fishing/playerFish.h"
#include "platform/core/ScriptRegistry.h"

namespace fishing {

void registerFishingScripts(pa::ScriptRegistry& registry) {
    registry.add<playerFish>("playerFish");
    registry.add<fishSpawn>("fishSpawn");
    registry.add<fishObjMove>("fishObjMove");
    registry.add<fishPuppet>("fishPuppet");
}

}  // namespace fishing
