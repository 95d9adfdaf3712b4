// Stack piece for the cheese slice.
#pragma once

#include "burger/StackPiece.h"

class burgerCheese : public burger::StackPiece {
public:
    burgerCheese() : StackPiece(3.3f) {}

    static void bind(pa::ScriptBinder<burgerCheese>& b);
};
