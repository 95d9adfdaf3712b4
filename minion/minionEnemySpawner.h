// A side's minion spawner whose count the deposits set: the player's `spawner` names the
// green side's, the rival's names the red side's.
#pragma once

#include "minion/MinionSpawner.h"

class minionEnemySpawner : public MinionSpawner {
public:
    static void bind(pa::ScriptBinder<minionEnemySpawner>& b);
};
