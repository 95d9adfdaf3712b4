// A paper tile of the course: once the pencil has drawn on it (and turned it black), it
// stays a moment and then goes.
#pragma once

#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

class paperObj : public pa::Script {
public:
    static void bind(pa::ScriptBinder<paperObj>& b);

    // The pencil drew on the tile: it goes kTileHideDelay seconds later. Each drawing
    // asks again; the first call to come hides it.
    void destroyIt();
    // Hides the tile (the delayed call of destroyIt).
    void destroyNow();
};
