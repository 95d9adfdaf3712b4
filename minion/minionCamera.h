// The battle camera: keeps the offset to its target that it had at start, moving with the
// target at every physics step and never turning.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

class minionCamera : public pa::Script {
public:
    static void bind(pa::ScriptBinder<minionCamera>& b);

    void onStart() override;
    void onPhysicsStep() override;

    // The followed object.
    pa::Ref<pa::GameObject> target;
    // The target's position less the camera's, taken on start.
    pa::Vec3 targetPos{0.0f};
};
