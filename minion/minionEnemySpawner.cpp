/*
 * Registers the script through the shared bindSpawner, adding nothing of its own.
 */
#include "minion/minionEnemySpawner.h"

#include "platform/core/Template.h"

void minionEnemySpawner::bind(pa::ScriptBinder<minionEnemySpawner>& b) {
    bindSpawner(b);
}
