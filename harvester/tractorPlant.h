// One crop plant: the harvester's blade cuts it while the harvester can take grain, which
// adds 0.75 grain, leaves the cut effect and hides the plant until its bed grows back.
#pragma once

#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
class Template;
}

class tractorPlant : public pa::Script {
public:
    static void bind(pa::ScriptBinder<tractorPlant>& b);

    void onStart() override;
    void onContactBegin(pa::GameObject& other) override;

    // Grain one plant gives.
    static constexpr float kGrain = 0.75f;

    pa::Ref<pa::GameObject> player;
    const pa::Template* particle = nullptr;
};
