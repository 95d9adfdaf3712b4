// A sand spawner. At start it keeps its green sand or turns red or orange (one chance in
// three each). A collection there schedules a refill 3 to 6.5 s later, which retags the
// spawner with a colour drawn among green and the rivals still racing and spawns a piece
// of it. The minion battle's egg spawners use it too: without an hourglass player in the
// scene neither the start nor the refill changes the spawner.
#pragma once

#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
class Template;
}

class eggSpawn : public pa::Script {
public:
    static void bind(pa::ScriptBinder<eggSpawn>& b);

    void onStart() override;

    // A piece was taken here: the refill is scheduled.
    void trigger();
    // The refill, reached by the delayed call "spawn".
    void spawn();

    // Pieces the refill spawns, by colour.
    const pa::Template* eggGreen = nullptr;
    const pa::Template* eggRed = nullptr;
    const pa::Template* eggOrange = nullptr;
    // The starting pieces; the scene shows the green one.
    pa::Ref<pa::GameObject> beginGreen;
    pa::Ref<pa::GameObject> beginRed;
    pa::Ref<pa::GameObject> beginOrange;
    // The object tagged "Player", found on start.
    pa::Ref<pa::GameObject> player;
};
