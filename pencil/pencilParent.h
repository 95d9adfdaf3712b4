// The carrier the pencil rides on: once the pencil's `begin` has been pressed it drives
// forward every physics step, until the level is won.
#pragma once

#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

class pencilParent : public pa::Script {
public:
    static void bind(pa::ScriptBinder<pencilParent>& b);

    void onPhysicsStep() override;

    // The pencil, whose playerPencil says when to drive.
    pa::Ref<pa::GameObject> player;
};
