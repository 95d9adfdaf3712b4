// Stack piece for the meat patty (sits on its own origin).
#pragma once

#include "burger/StackPiece.h"

class burgerObject : public burger::StackPiece {
public:
    burgerObject() : StackPiece(0.0f) {}

    static void bind(pa::ScriptBinder<burgerObject>& b);
};
