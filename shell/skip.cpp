/*
 * Schedules skipit when the script starts; skipit then loads the scene "fruit".
 */
#include "shell/skip.h"

#include "platform/core/Services.h"

void skip::bind(pa::ScriptBinder<skip>& b) {
    b.method("skipit", &skip::skipit);
}

void skip::onStart() {
    invoke(&skip::skipit, 0.1f);
}

void skip::skipit() {
    services().loadScene("fruit");
}
