/*
 * Trades a plot's price for a tree. Every start sets the full price, which this code shows but
 * does not lower. The first frame to find it at 0 or less spawns the tree, hides the plot's
 * markers and saves the purchase.
 */
#include "fruit/fruitGround.h"

#include "fruit/FruitTags.h"
#include "fruit/playerFruit.h"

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
    // The price stays paid off afterwards, so `done` is what keeps the next frame from planting
    // and counting a second tree.
    if (moneyNeeded > 0.0f || done) return;
    done = true;
    if (tree) services().spawn(*tree, object().position(), pa::identityRotation());
    if (textObj) textObj->hide();
    if (square) square->hide();
    const int trees = pa::saturatingAdd(shell::readInt(services(), shell::kTree), 1);
    // The farmer's wallet, which paid for the plot, is stored with it: a restart keeps
    // both or neither.
    const pa::GameObject* farmer = services().findWithTag(fruit::tags::kPlayer);
    // With no farmer found, or none carrying playerFruit, the tree count is stored alone.
    const playerFruit* wallet = farmer ? farmer->script<playerFruit>() : nullptr;
    if (wallet) {
        shell::writeTogether(services(), {shell::floatWrite(shell::kMoney, wallet->money),
                                          shell::intWrite(shell::kTree, trees)});
    } else {
        shell::writeInt(services(), shell::kTree, trees);
    }
}
