// The cutter's motor: it knows the cutter. Its scale is the scene's throughout the level,
// as nothing else sets it.
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

class fabricMotor : public pa::Script {
public:
    static void bind(pa::ScriptBinder<fabricMotor>& b);

    void onStart() override;

    // The cutter, tagged "Player", found at start.
    pa::Ref<pa::GameObject> player;
};
