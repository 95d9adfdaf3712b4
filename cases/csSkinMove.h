// One item of the prize reel. It slides left at `moveSpeed` canvas units per physics step,
// loses a fixed 0.075 of that speed every frame at normal speed until it rests, wraps to
// the right end of the strip when it meets the stopper, and hides once the opening panel
// is gone (after the award).
#pragma once

#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

class csSkinMove : public pa::Script {
public:
    static void bind(pa::ScriptBinder<csSkinMove>& b);

    void onStart() override;
    void onPhysicsStep() override;
    void onFrame() override;
    void onCollisionBegin2D(pa::GameObject& other) override;

    static constexpr float kStartSpeed = 25.0f;
    static constexpr float kSlowDownPerFrame = 0.075f;
    // Ten items 205 apart: a wrapped item lands this far right of the canvas origin.
    static constexpr float kWrapOffset = 1565.0f;

private:
    // Declared in the order they are bound.
    pa::Ref<pa::GameObject> skinParent;
    pa::Ref<pa::GameObject> parent;
    pa::Ref<pa::GameObject> panel;
    float moveSpeed = kStartSpeed;

public:
    bool stopped = false;
};
