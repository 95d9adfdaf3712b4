/*
 * Hides a drawn tile in two stages: destroyIt only schedules destroyNow, so the tile is still
 * visible when it returns.
 */
#include "pencil/paperObj.h"

#include "pencil/PencilRules.h"
#include "platform/core/GameObject.h"

void paperObj::bind(pa::ScriptBinder<paperObj>& b) {
    b.method("destroyIt", &paperObj::destroyIt);
    b.method("destroyNow", &paperObj::destroyNow);
}

void paperObj::destroyIt() {
    invoke(&paperObj::destroyNow, pencil::kTileHideDelay);
}

void paperObj::destroyNow() {
    object().hide();
}
