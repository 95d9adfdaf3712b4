/*
 * Binds the tomato slice through bindPiece, with no fields added here.
 */
#include "burger/burgerTomato.h"

void burgerTomato::bind(pa::ScriptBinder<burgerTomato>& b) {
    bindPiece(b);
}
