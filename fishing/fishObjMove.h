// A swimmer: swims along its own -x axis a fixed distance every physics step (not scaled
// by the step's time) and is gone at a destroyer.
#pragma once

#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

class fishObjMove : public pa::Script {
public:
    static void bind(pa::ScriptBinder<fishObjMove>& b);

    void onStart() override;
    void onPhysicsStep() override;
    void onContactBegin(pa::GameObject& other) override;

    // World units moved per physics step, drawn at start.
    float moveSpeed = 0.0f;
};
