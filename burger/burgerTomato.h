// Stack piece for the tomato slice.
#pragma once

#include "burger/StackPiece.h"

class burgerTomato : public burger::StackPiece {
public:
    burgerTomato() : StackPiece(0.8f) {}

    static void bind(pa::ScriptBinder<burgerTomato>& b);
};
