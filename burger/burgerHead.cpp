/*
 * Binds the top bun through bindPiece, with no fields added here.
 */
#include "burger/burgerHead.h"

void burgerHead::bind(pa::ScriptBinder<burgerHead>& b) {
    bindPiece(b);
}
