/*
 * Releases a fight zone's opponents in slot order when the giant enters.
 */
#include "giant/giantAttacker.h"

#include "giant/giantOpponent.h"
#include "platform/core/GameObject.h"

void giantAttacker::bind(pa::ScriptBinder<giantAttacker>& b) {
    b.fieldRow("op", &giantAttacker::op);
    b.field("opCount", &giantAttacker::opCount);
    b.method("attack", &giantAttacker::attack);
}

void giantAttacker::attack() {
    const int sent = giant::groupSize(opCount);
    // An empty slot still uses up its turn: five with one empty sends four.
    for (int i = 0; i < sent; ++i)
        if (auto* opponent = op[i] ? op[i]->script<giantOpponent>() : nullptr) opponent->attack();
}
