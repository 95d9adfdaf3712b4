// A minion spawner no deposit writes: it releases the count the scene sets, one a second.
#pragma once

#include "minion/MinionSpawner.h"

class minionOurSpawner : public MinionSpawner {
public:
    static void bind(pa::ScriptBinder<minionOurSpawner>& b);
};
