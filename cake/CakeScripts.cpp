/*
 * Registers the runner and the camera rig of the cake game under their class names.
 */
#include "cake/CakeScripts.h"

#include "cake/cameraFlower.h"
#include "cake/playerCake.h"
#include "platform/core/ScriptRegistry.h"

namespace cake {

void registerCakeScripts(pa::ScriptRegistry& registry) {
    registry.add<playerCake>("playerCake");
    registry.add<cameraFlower>("cameraFlower");
}

}  // namespace cake
