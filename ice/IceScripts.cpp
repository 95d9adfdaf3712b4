/*
 * Registers the ice runner's script class under the name "playerIce".
 */
#include "ice/IceScripts.h"

#include "ice/playerIce.h"
#include "platform/core/ScriptRegistry.h"

namespace ice {

void registerIceScripts(pa::ScriptRegistry& registry) {
    registry.add<playerIce>("playerIce");
}

}  // namespace ice
