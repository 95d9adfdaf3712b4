/*
 * Hands a character's animator a new controller; a null one returns before the animator is even
 * looked up.
 */
#include "shell/Animation.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderComponents.h"

namespace shell {

void playAnimation(pa::GameObject& character, const pa::AnimController* controller) {
    if (!controller) return;
    if (auto* a = pa::findAnimator(character)) a->setController(controller);
}

}  // namespace shell
