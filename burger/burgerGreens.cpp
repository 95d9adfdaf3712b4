#include "burger/burgerGreens.h"

void burgerGreens::bind(pa::ScriptBinder<burgerGreens>& b) {
    // The class is deduced from `b`, so the shared "parentO" field is bound for burgerGreens
    // itself.
    bindPiece(b);
}
