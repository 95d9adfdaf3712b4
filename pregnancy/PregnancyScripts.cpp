/*
 * Makes playerPreg known to the script registry under its own class name.
 */
#include "pregnancy/PregnancyScripts.h"

#include "platform/core/ScriptRegistry.h"
#include "pregnancy/playerPreg.h"

namespace pregnancy {

void registerPregnancyScripts(pa::ScriptRegistry& registry) {
    registry.add<playerPreg>("playerPreg");
}

}  // namespace pregnancy
