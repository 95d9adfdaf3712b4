// Stack piece for the top bun, placed at the finish.
#pragma once

#include "burger/StackPiece.h"

class burgerHead : public burger::StackPiece {
public:
    burgerHead() : StackPiece(1.2f) {}

    static void bind(pa::ScriptBinder<burgerHead>& b);
};
