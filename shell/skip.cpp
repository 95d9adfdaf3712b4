#include "shell/skip.h"

#include "platform/engine/Engine.h"

void skip::bind(pa::ScriptBinder<skip>& b) {
    b.method("skipit", &skip::skipit);
}

void skip::onStart() {
    invoke("skipit", 0.1f);
}

void skip::skipit() {
    engine().loadScene("fruit");
}
