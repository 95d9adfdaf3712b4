/*
 * Exposes just what bindSpawner registers, under this class's own type.
 */
#include "minion/minionOurSpawner.h"

#include "platform/core/Template.h"

void minionOurSpawner::bind(pa::ScriptBinder<minionOurSpawner>& b) {
    bindSpawner(b);
}
