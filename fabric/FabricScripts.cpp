/*
 * Adds the three fabric script classes to the registry, each under a string that matches its class
 * name exactly.
 */
#include "fabric/FabricScripts.h"

#include "fabric/fabricFall.h"
#include "fabric/fabricMotor.h"
#include "fabric/fabricPlayer.h"
#include "platform/core/ScriptRegistry.h"

namespace fabric {

void registerFabricScripts(pa::ScriptRegistry& registry) {
    registry.add<fabricPlayer>("fabricPlayer");
    registry.add<fabricFall>("fabricFall");
    registry.add<fabricMotor>("fabricMotor");
}

}  // namespace fabric
