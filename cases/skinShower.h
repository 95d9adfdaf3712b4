// The showcase turntable of the case opening: turns the stage about the world up axis
// through `target`, 50 degrees a second, so the prize model shows every side.
#pragma once

#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

class skinShower : public pa::Script {
public:
    static void bind(pa::ScriptBinder<skinShower>& b);

    void onFrame() override;

    static constexpr float kDegreesPerSecond = 50.0f;

    pa::Ref<pa::GameObject> target;
};
