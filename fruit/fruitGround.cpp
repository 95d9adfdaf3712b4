/*
 * Waits for a price that the farmer's payGround lowers from outside, then completes the purchase
 * in the first frame that finds it at 0 or below. `done` latches, so later frames do not plant
 * again.
 */
#include "fruit/fruitGround.h"

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiComponents.h"
#include "shell/SaveAccess.h"

void fruitGround::bind(pa::ScriptBinder<fruitGround>& b) {
    b.field("done", &fruitGround::done);
    b.field("square", &fruitGround::square);
    b.field("tree", &fruitGround::tree);
    b.field("textObj", &fruitGround::textObj);
    b.field("moneyNeeded", &fruitGround::moneyNeeded);
    b.field("moneyText", &fruitGround::moneyText);
}

void fruitGround::onStart() {
    moneyNeeded = kPrice;
}

void fruitGround::onFrame() {
    if (moneyText) moneyText->text = pa::prefixedNumber("$", moneyNeeded);
    if (moneyNeeded > 0.0f || done) return;
    done = true;
    if (tree) services().spawn(*tree, object().position(), pa::identityRotation());
    if (textObj) textObj->hide();
    if (square) square->hide();
    // The farmer reads this count at its next start to decide which plots to restore.
    shell::writeInt(services(), shell::kTree,
                    pa::saturatingAdd(shell::readInt(services(), shell::kTree), 1));
}
