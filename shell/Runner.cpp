#include "shell/Runner.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Joystick.h"

namespace shell {

pa::Vec3 steerInLane(pa::GameObject& player, const pa::Ref<pa::Joystick>& stick,
                     const RunnerRules& rules, float frameTime, bool done) {
    pa::Vec3 step{0.0f};
    if (!done && stick) {
        // Axis times speed, then times the frame time: that order, so the step rounds the
        // same way at every tilt.
        step = {stick->horizontal() * rules.steerSpeed * frameTime, 0.0f,
                stick->vertical() * rules.steerSpeed * frameTime};
        player.setPosition(player.position() + step);
    }
    // Read after the step and outside the branch, so a player beyond the lane is brought back even
    // when done or without a stick.
    const pa::Vec3 p = player.position();
    const float x = pa::clamp(p.x, rules.laneMinX, rules.laneMaxX);
    if (x != p.x) player.setPosition({x, p.y, p.z});
    // The step before clamping: from x 1.6 with a step of 0.3 and an edge at 1.7, x moves 0.1 but
    // 0.3 is returned.
    return step;
}

void runForward(pa::GameObject& player, const RunnerRules& rules, float step, bool began,
                bool done) {
    if (began && !done) player.translate(rules.runAxis * (rules.runSpeed * step), pa::Space::Self);
}

}  // namespace shell
