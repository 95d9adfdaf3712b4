// A fruit tree: grows from its template's scale to full size, then drops an apple around
// itself every 1 to 2.75 seconds for as long as the scene runs.
#pragma once

#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
class Template;
}

class fruitTree : public pa::Script {
public:
    static void bind(pa::ScriptBinder<fruitTree>& b);

    void onStart() override;

    void grow();
    void fruit();

    // Copies carry the tag "good" and fall from 3 units above the tree's base.
    const pa::Template* apple = nullptr;
};
