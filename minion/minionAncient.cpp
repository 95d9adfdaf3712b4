/*
 * Turns the ancient's health into one of eleven bar pictures each frame; without a bar, only the
 * key handling runs.
 */
#include "minion/minionAncient.h"

#include "platform/core/Services.h"
#include "platform/input/Keys.h"
#include "platform/ui/UiComponents.h"

void minionAncient::bind(pa::ScriptBinder<minionAncient>& b) {
    b.field("hp", &minionAncient::hp);
    b.field("hpBar", &minionAncient::hpBar);
    b.field("hpEmpty", &minionAncient::hpEmpty);
    b.fieldRow("hp", &minionAncient::hpSteps);
}

void minionAncient::onFrame() {
    if (services().keys().held("space")) hp = minion::kHeldHealth;
    if (!hpBar) return;
    const int step = minion::healthStep(hp);
    // Steps 1 to 10 use indexes 0 to 9; step 0 needs its own picture, as its index would be -1.
    hpBar->sprite = step == 0 ? hpEmpty : hpSteps[step - 1];
}
