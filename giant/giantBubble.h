// A speech bubble over the giant: hides itself 2 seconds (scaled) after it appears, so a
// bubble spawned as the game freezes stays up.
#pragma once

#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

class giantBubble : public pa::Script {
public:
    static void bind(pa::ScriptBinder<giantBubble>& b);

    void onStart() override;

    // Hides the bubble's own object; reached by the delayed call "destroy".
    void destroy();
};
