// Swapping a character's animation controller (walk, dance, lost, ...). A character's
// animator may sit on its own object or, when the object also carries things that must not
// sway with the pose (a following camera), on a model below it.
#pragma once

namespace pa {
class GameObject;
struct AnimController;
}  // namespace pa

namespace shell {

// Sets `controller` on the character's animator (pa::findAnimator: the object's own, else
// the first one below it, depth first in scene order; the console's REF.anim reads the
// same one). A character without an animator, or a controller the scene left unset
// (nullptr), changes nothing.
void playAnimation(pa::GameObject& character, const pa::AnimController* controller);

}  // namespace shell
