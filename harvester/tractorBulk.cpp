/*
 * Watches the bed each frame and, once no plant is active, schedules a single delayed spawn that
 * shows the whole row again. The done flag spans the wait, from the frame that finds the bed cut
 * until spawn clears it.
 */
#include "harvester/tractorBulk.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"

void tractorBulk::bind(pa::ScriptBinder<tractorBulk>& b) {
    b.field("done", &tractorBulk::done);
    b.field("r", &tractorBulk::r);
    b.fieldRow("p", &tractorBulk::p);
    b.method("spawn", &tractorBulk::spawn);
}

void tractorBulk::onStart() {
    r = services().random().range(kMinDelay, kMaxDelay);
}

void tractorBulk::onFrame() {
    if (done || !allCut()) return;
    // Set before scheduling, since every frame of the wait still finds the bed cut and would queue
    // another spawn.
    done = true;
    invoke(&tractorBulk::spawn, r);
}

void tractorBulk::spawn() {
    for (const pa::Ref<pa::GameObject>& plant : p)
        pa::showIf(plant);
    done = false;
}

bool tractorBulk::allCut() const {
    // A plant the scene leaves unset counts as cut, so a short bed still regrows.
    for (const pa::Ref<pa::GameObject>& plant : p)
        if (plant && plant->activeSelf()) return false;
    return true;
}
