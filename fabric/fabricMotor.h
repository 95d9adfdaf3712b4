// The cutter's motor: it knows the cutter and holds its own scale every frame, so it looks
// the same throughout the level.
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

class fabricMotor : public pa::Script {
public:
    static void bind(pa::ScriptBinder<fabricMotor>& b);

    void onStart() override;
    void onFrame() override;

    // The cutter, tagged "Player", found at start.
    pa::Ref<pa::GameObject> player;
};
