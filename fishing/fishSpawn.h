// A spawner of swimmers: once the catcher's dive has begun, it releases a random fish,
// crab or boot beside it at random intervals for as long as the scene runs.
#pragma once

#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
class GameObject;
class Template;
}  // namespace pa

class fishSpawn : public pa::Script {
public:
    static void bind(pa::ScriptBinder<fishSpawn>& b);

    void onStart() override;
    void onFrame() override;

    // Reached by its own delayed calls: one release, and the next one asked for.
    void spawn();

    // Swimmer templates, each with its tag and a fishObjMove.
    const pa::Template* fish = nullptr;
    const pa::Template* fish2 = nullptr;
    const pa::Template* crab = nullptr;
    const pa::Template* boot = nullptr;
    // The template of the last release.
    const pa::Template* spawnObj = nullptr;
    // The catcher, whose `began` starts the releases.
    pa::Ref<pa::GameObject> player;
    // Seconds until the next release.
    float rate = 0.0f;
    // The releases have started.
    bool began = false;
};
