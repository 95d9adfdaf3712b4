// One crop bed of 25 plants: once every plant is cut, the whole bed grows back after the
// bed's own delay, drawn once when the scene starts.
#pragma once

#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

class tractorBulk : public pa::Script {
public:
    static void bind(pa::ScriptBinder<tractorBulk>& b);

    void onStart() override;
    void onFrame() override;

    void spawn();

    static constexpr int kPlants = 25;
    // The regrowth delay is drawn from [kMinDelay, kMaxDelay] seconds, both ends included.
    static constexpr float kMinDelay = 5.0f;
    static constexpr float kMaxDelay = 14.0f;

    bool done = false;
    float r = 0.0f;
    // p1 ... p25: the bed's plants.
    pa::Ref<pa::GameObject> p[kPlants];

private:
    bool allCut() const;
};
