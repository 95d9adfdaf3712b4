// The harvester's spinning part: turns about the world up axis through its pivot `target`,
// 250 degrees a second, while the harvester can still take grain, and stands still once
// it is full.
#pragma once

#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

class burgerObstacle : public pa::Script {
public:
    static void bind(pa::ScriptBinder<burgerObstacle>& b);

    void onStart() override;
    void onFrame() override;

    static constexpr float kDegreesPerSecond = 250.0f;

    pa::Ref<pa::GameObject> target;
    pa::Ref<pa::GameObject> player;
    float grain = 0.0f;
    float capacity = 0.0f;
};
