// A land plot for sale: shows its price over the plot, and once the farmer has paid it
// down to 0 stands a new tree on it and counts one more plot bought in the save store.
#pragma once

#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
class Template;
class WorldText;
}  // namespace pa

class fruitGround : public pa::Script {
public:
    static void bind(pa::ScriptBinder<fruitGround>& b);

    void onStart() override;
    void onFrame() override;

    // Every plot's price; it is not stored, so an unfinished purchase starts over here.
    static constexpr float kPrice = 125.0f;

    bool done = false;
    pa::Ref<pa::GameObject> square;
    const pa::Template* tree = nullptr;
    pa::Ref<pa::GameObject> textObj;
    // Price still to pay; the farmer lowers it one unit per payment. [Limit: <= kPrice]
    float moneyNeeded = 0.0f;
    pa::Ref<pa::WorldText> moneyText;
};
