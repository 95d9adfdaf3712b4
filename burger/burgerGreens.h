// Stack piece for the lettuce leaf.
#pragma once

#include "burger/StackPiece.h"

class burgerGreens : public burger::StackPiece {
public:
    burgerGreens() : StackPiece(0.8f) {}

    static void bind(pa::ScriptBinder<burgerGreens>& b);
};
