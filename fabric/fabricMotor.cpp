/*
 * Looks up the tagged cutter once at start and keeps it in a bound field.
 */
#include "fabric/fabricMotor.h"

#include "fabric/FabricTags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"

void fabricMotor::bind(pa::ScriptBinder<fabricMotor>& b) {
    b.field("player", &fabricMotor::player);
}

void fabricMotor::onStart() {
    player = services().findWithTag(fabric::tags::kPlayer);
}
