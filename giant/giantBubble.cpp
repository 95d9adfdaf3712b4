/*
 * Takes a speech bubble off the screen through one delayed call, set up when the bubble starts.
 */
#include "giant/giantBubble.h"

#include "platform/core/GameObject.h"

namespace {

constexpr float kShownSeconds = 2.0f;

}  // namespace

void giantBubble::bind(pa::ScriptBinder<giantBubble>& b) {
    b.method("destroy", &giantBubble::destroy);
}

void giantBubble::onStart() {
    invoke(&giantBubble::destroy, kShownSeconds);
}

void giantBubble::destroy() {
    object().hide();
}
