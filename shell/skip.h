// The boot scene's script: hands over to the fruit farm a tenth of a second in.
#pragma once

#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

class skip : public pa::Script {
public:
    static void bind(pa::ScriptBinder<skip>& b);

    void onStart() override;

    void skipit();
};
