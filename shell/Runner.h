// The runner rules most level-based games share: the joystick steers the player every
// frame (also before `begin`) unless the level is done, the player's world x stays in its
// lane, and after `begin` the player runs along one of its own axes every physics step.
// Each game passes its own numbers and keeps its own fields (`began`, `done`, ...).
#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pa {
class Joystick;
}  // namespace pa

namespace shell {

struct RunnerRules {
    // Joystick steering, world units per second at full tilt.
    float steerSpeed = 10.0f;
    // The forward run, world units per second.
    float runSpeed = 8.0f;
    // The lane: world x is clamped to [laneMinX, laneMaxX] every frame.
    float laneMinX = -1.7f;
    float laneMaxX = 1.7f;
    // The run's direction in the player's own axes (+z: its forward).
    pa::Vec3 runAxis{0.0f, 0.0f, 1.0f};
};

// A lane symmetric about x = 0.
constexpr RunnerRules symmetricLane(float steerSpeed, float runSpeed, float laneHalfWidth) {
    return {steerSpeed, runSpeed, -laneHalfWidth, laneHalfWidth};
}

// Every frame: unless `done`, the stick's axes times the steering speed times the frame
// time (rounded in that order) are added to the player's world x and z; then world x is
// clamped to the lane. Returns the step taken (zero when done or without a stick).
pa::Vec3 steerInLane(pa::GameObject& player, const pa::Ref<pa::Joystick>& stick,
                     const RunnerRules& rules, float frameTime, bool done);

// Every physics step: once `began` and while not `done`, the run along the player's own
// `runAxis` at the run speed.
void runForward(pa::GameObject& player, const RunnerRules& rules, float step, bool began,
                bool done);

// Every physics step, for an object that runs along with a runner (a camera rig, a
// carrier): runForward on `follower` with the `began` and `done` of the runner's `Runner`
// script. Nothing moves without the runner or its script.
template <class Runner>
void runWith(pa::GameObject& follower, const pa::Ref<pa::GameObject>& runner,
             const RunnerRules& rules, float step) {
    if (!runner) return;
    if (const Runner* script = runner->template script<Runner>())
        runForward(follower, rules, step, script->began, script->done);
}

}  // namespace shell
