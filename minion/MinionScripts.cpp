/*
 * Ties each of the battle's script classes to a name in one call. The shared base `MinionSpawner`
 * is not registered, only the two spawners built on it.
 */
#include "minion/MinionScripts.h"

#include "minion/minionAncient.h"
#include "minion/minionCamera.h"
#include "minion/minionEnemySpawner.h"
#include "minion/minionOfEnemy.h"
#include "minion/minionOfOurs.h"
#include "minion/minionOpponent.h"
#include "minion/minionOurSpawner.h"
#include "minion/playerMinion.h"
#include "platform/core/ScriptRegistry.h"

namespace minion {

void registerMinionScripts(pa::ScriptRegistry& registry) {
    // The compiler does not link these strings to the class names, so renaming a class leaves its
    // string unchanged.
    registry.add<playerMinion>("playerMinion");
    registry.add<minionOpponent>("minionOpponent");
    registry.add<minionEnemySpawner>("minionEnemySpawner");
    registry.add<minionOurSpawner>("minionOurSpawner");
    registry.add<minionOfOurs>("minionOfOurs");
    registry.add<minionOfEnemy>("minionOfEnemy");
    registry.add<minionAncient>("minionAncient");
    registry.add<minionCamera>("minionCamera");
}

}  // namespace minion
