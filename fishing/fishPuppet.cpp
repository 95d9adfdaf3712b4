/*
 * Parents a caught item to the catcher once at start; with no catcher found it stays unparented.
 */
#include "fishing/fishPuppet.h"

#include "fishing/FishingTags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"

void fishPuppet::bind(pa::ScriptBinder<fishPuppet>& b) {
    b.field("player", &fishPuppet::player);
}

void fishPuppet::onStart() {
    player = services().findWithTag(fishing::tags::kPlayer);
    if (player) object().setParent(player.get());
}
