/*
 * Looks the runner up by tag once at start, then on each physics step hands it to shell::runWith
 * with the same kRunner rules playerCake uses.
 */
#include "cake/cameraFlower.h"

#include "cake/CakeRules.h"
#include "cake/CakeTags.h"
#include "cake/playerCake.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "shell/Runner.h"

void cameraFlower::bind(pa::ScriptBinder<cameraFlower>& b) {
    b.field("player", &cameraFlower::player);
}

void cameraFlower::onStart() {
    player = services().findWithTag(cake::tags::kPlayer);
}

void cameraFlower::onPhysicsStep() {
    shell::runWith<playerCake>(object(), player, cake::kRunner, frameTime());
}
