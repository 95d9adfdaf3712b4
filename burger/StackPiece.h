// What every burger layer does once spawned: it drops by its own shift (the layer models
// sit that far above their origin) and joins the stack holder tagged "objects parent",
// which follows the player, so the layer runs along with the stack.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace burger {

class StackPiece : public pa::Script {
public:
    void onStart() override;

protected:
    // `shift`: world units the layer moves down on start. [Limit: >= 0]
    explicit StackPiece(float shift) : shift_(shift) {}

    // Registers the fields every layer script shares, for the class `T` being bound.
    template <class T>
    static void bindPiece(pa::ScriptBinder<T>& b) {
        b.field("parentO", static_cast<pa::Ref<pa::GameObject> T::*>(&StackPiece::stackHolder));
    }

private:
    // The stack holder this layer joined, or nullptr when the scene has none.
    pa::Ref<pa::GameObject> stackHolder;
    float shift_;
};

}  // namespace burger
