// Spins a coin of the run about the world up axis through `target`, 100 degrees a second.
#pragma once

#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

class coinRotate : public pa::Script {
public:
    static void bind(pa::ScriptBinder<coinRotate>& b);

    void onFrame() override;

    static constexpr float kDegreesPerSecond = 100.0f;

    pa::Ref<pa::GameObject> target;
};
