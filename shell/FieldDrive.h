// Free driving over a field, as the fruit farm, the harvester, the hourglass race and the
// minion battle move their player: the stick moves it in world x and z at every physics
// step. In the two idle money games a fence it touches holds it for a moment and then hands
// it back into the field.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pa {
struct AnimController;
class GameObject;
class Joystick;
}  // namespace pa

namespace shell {

// One physics step: the stick's axes times `speed` (world units per second at full tilt)
// times the step `t` (seconds), rounded in that order, added to the player's world x and z.
// The position is set directly. Returns the step taken (zero without a stick).
pa::Vec3 driveOnField(pa::GameObject& player, const pa::Ref<pa::Joystick>& stick, float speed,
                      float t);

// The player's pose for a frame after a physics step of `step` (world units): it faces
// along the step, and `moveSpeed` becomes the step's length over `frameTime` (seconds), by
// which it walks (above 0) or idles. A frozen frame divides by zero: a still player gives no
// number and keeps `moveSpeed` and its pose.
void poseAlongStep(pa::GameObject& player, pa::Vec3 step, float frameTime, float& moveSpeed,
                   const pa::AnimController* walk, const pa::AnimController* idle);

// A fence bounce: clears `collided`, turns the player to face world +z and moves it by
// `away` (world units).
void bounceFromFence(pa::GameObject& player, pa::Vec3 away, bool& collided);

}  // namespace shell
