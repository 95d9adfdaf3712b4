/*
 * Moves a player by the stick, then poses it from the step taken. The step returned by
 * driveOnField is what poseAlongStep takes to get direction and speed.
 */
#include "shell/FieldDrive.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Joystick.h"
#include "shell/Animation.h"

namespace shell {

pa::Vec3 driveOnField(pa::GameObject& player, const pa::Ref<pa::Joystick>& stick, float speed,
                      float t) {
    const float h = stick ? stick->horizontal() : 0.0f;
    const float v = stick ? stick->vertical() : 0.0f;
    const pa::Vec3 step(h * speed * t, 0.0f, v * speed * t);
    player.setPosition(player.position() + step);
    return step;
}

void poseAlongStep(pa::GameObject& player, pa::Vec3 step, float frameTime, float& moveSpeed,
                   const pa::AnimController* walk, const pa::AnimController* idle) {
    player.lookAlong(step);
    const float speed = pa::length(step) / frameTime;
    // With a frame time of 0, a zero step gives 0/0, which is NaN, and stops here; a step above
    // zero gives infinity and still counts as walking.
    if (pa::isNan(speed)) return;
    moveSpeed = speed;
    playAnimation(player, moveSpeed > 0.0f ? walk : idle);
}

void bounceFromFence(pa::GameObject& player, pa::Vec3 away, bool& collided) {
    collided = false;
    player.setRotation(pa::identityRotation());
    player.setPosition(player.position() + away);
}

}  // namespace shell
