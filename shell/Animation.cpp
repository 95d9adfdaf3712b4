/*
 * Finds a character's animator and hands it a new controller.
 */
#include "shell/Animation.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderComponents.h"

namespace shell {

namespace {

// Searches a child's whole subtree before the next sibling; nullptr means that no object in the
// tree has an animator.
pa::Animator* findAnimator(const pa::GameObject& o) {
    if (auto* a = o.get<pa::Animator>()) return a;
    for (const pa::GameObject* c : o.children())
        if (auto* a = findAnimator(*c)) return a;
    return nullptr;
}

}  // namespace

void playAnimation(pa::GameObject& character, const pa::AnimController* controller) {
    if (!controller) return;
    if (auto* a = findAnimator(character)) a->setController(controller);
}

}  // namespace shell
