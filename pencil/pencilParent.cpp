/*
 * Passes the carrier, the pencil and the kRunner speeds to shell::runWith, which does the driving
 * at each physics step.
 */
#include "pencil/pencilParent.h"

#include "pencil/PencilRules.h"
#include "pencil/playerPencil.h"
#include "platform/core/GameObject.h"
#include "shell/Runner.h"

void pencilParent::bind(pa::ScriptBinder<pencilParent>& b) {
    b.field("player", &pencilParent::player);
}

void pencilParent::onPhysicsStep() {
    shell::runWith<playerPencil>(object(), player, pencil::kRunner, frameTime());
}
