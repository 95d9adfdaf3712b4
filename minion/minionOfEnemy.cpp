/*
 * Binds the shared unit members under this class; the side table supplies its differences.
 */
#include "minion/minionOfEnemy.h"

#include "platform/core/Template.h"
#include "platform/render/RenderComponents.h"

void minionOfEnemy::bind(pa::ScriptBinder<minionOfEnemy>& b) {
    bindUnit(b);
}
