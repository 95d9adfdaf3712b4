/*
 * Ties each of the giant fight's script classes to a name in the registry, which is how a script
 * is asked for by string.
 */
#include "giant/GiantScripts.h"

#include "giant/giantAttacker.h"
#include "giant/giantBubble.h"
#include "giant/giantOpponent.h"
#include "giant/playerGiant.h"
#include "platform/core/ScriptRegistry.h"

namespace giant {

void registerGiantScripts(pa::ScriptRegistry& registry) {
    registry.add<playerGiant>("playerGiant");
    registry.add<giantAttacker>("giantAttacker");
    registry.add<giantOpponent>("giantOpponent");
    registry.add<giantBubble>("giantBubble");
}

}  // namespace giant
