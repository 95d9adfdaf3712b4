// A caught item: joins the catcher on start (keeping where it was spawned) and travels
// with it from then on.
#pragma once

#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
class GameObject;
}

class fishPuppet : public pa::Script {
public:
    static void bind(pa::ScriptBinder<fishPuppet>& b);

    void onStart() override;

    // The catcher (the object tagged "Player").
    pa::Ref<pa::GameObject> player;
};
