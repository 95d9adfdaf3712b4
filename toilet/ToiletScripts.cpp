/*
 * Registers the toilet's script under the name scene data gives it.
 */
#include "toilet/ToiletScripts.h"

#include "platform/core/ScriptRegistry.h"
#include "toilet/playerWc.h"

namespace toilet {

void registerToiletScripts(pa::ScriptRegistry& registry) {
    registry.add<playerWc>("playerWc");
}

}  // namespace toilet
