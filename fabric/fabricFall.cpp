/*
 * Takes a fabric part from touch to count: fabricPlayer's contact calls fallIt, which starts the
 * drop and schedules kill, and kill raises the counters that fabricPlayer's onFrame tests.
 */
#include "fabric/fabricFall.h"

#include "fabric/FabricRules.h"
#include "fabric/FabricTags.h"
#include "fabric/fabricPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"

void fabricFall::bind(pa::ScriptBinder<fabricFall>& b) {
    b.field("good", &fabricFall::good);
    b.field("mustCut", &fabricFall::mustCut);
    b.field("fall", &fabricFall::fall);
    b.field("player", &fabricFall::player);
    b.method("fallIt", &fabricFall::fallIt);
    b.method("kill", &fabricFall::kill);
}

void fabricFall::onStart() {
    player = services().findWithTag(fabric::tags::kPlayer);
}

void fabricFall::onFrame() {
    if (fall) object().translate({0.0f, -fabric::kFallSpeed * frameTime(), 0.0f}, pa::Space::Self);
}

void fabricFall::fallIt() {
    fall = true;
    invoke(&fabricFall::kill, fabric::kCountDelay);
}

void fabricFall::kill() {
    // Without a tagged cutter that carries a fabricPlayer nothing is counted, but the part is
    // still hidden.
    if (fabricPlayer* cutter = player ? player->script<fabricPlayer>() : nullptr) {
        if (good) ++cutter->goodCount;
        if (mustCut) ++cutter->mustCount;
    }
    object().hide();
}
