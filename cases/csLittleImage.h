// Marks a picture of the prize list. It has no state and no behaviour of its own: the reel
// (skinParent) shows the picture and sets its sprite at each prize.
#pragma once

#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

class csLittleImage : public pa::Script {
public:
    static void bind(pa::ScriptBinder<csLittleImage>& b);
};
