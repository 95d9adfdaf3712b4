// The camera rig of the cake track: it drives forward at the runner's own speed while the
// runner runs (after `begin`, until `done`), and does not follow the joystick.
#pragma once

#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
class GameObject;
}

class cameraFlower : public pa::Script {
public:
    static void bind(pa::ScriptBinder<cameraFlower>& b);

    void onStart() override;
    void onPhysicsStep() override;

    // The runner (tagged "Player"), found at start.
    pa::Ref<pa::GameObject> player;
};
