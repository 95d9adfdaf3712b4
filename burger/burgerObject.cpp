/*
 * Binds the patty through bindPiece, with no fields added here.
 */
#include "burger/burgerObject.h"

void burgerObject::bind(pa::ScriptBinder<burgerObject>& b) {
    bindPiece(b);
}
