/*
 * Exposes the cheese layer's stack holder reference as the field "parentO", using the binding
 * shared by all layers.
 */
#include "burger/burgerCheese.h"

void burgerCheese::bind(pa::ScriptBinder<burgerCheese>& b) {
    bindPiece(b);
}
