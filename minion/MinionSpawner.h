// What the two minion spawners (`minionEnemySpawner`, `minionOurSpawner`) share: from a
// second after start, once a second, a lane is drawn and, while `count` is above 0, one
// minion is released into it. Deposits overwrite `count`; a spawner no deposit names
// releases what the scene set.
#pragma once

#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
class Template;
}

class MinionSpawner : public pa::Script {
public:
    // Registers the shared fields and methods under the spawner class `T`.
    template <class T>
    static void bindSpawner(pa::ScriptBinder<T>& b) {
        b.template field<int>("count", &T::count);
        b.template field<const pa::Template*>("minion", &T::minion);
        b.template field<float>("zPos", &T::zPos);
        b.method("spawn", &T::spawn);
    }

    void onStart() override;

    // One release step, the repeating call "spawn": the lane is drawn also when nothing
    // is released.
    void spawn();

    // Minions still to release.
    int count = 0;
    // The minion released.
    const pa::Template* minion = nullptr;
    // The world z of the lane drawn at the last release step.
    float zPos = 0.0f;
};
