/*
 * Gives each swimmer one random speed at start and moves it by that amount in every physics step;
 * contact with a destroyer hides it.
 */
#include "fishing/fishObjMove.h"

#include "fishing/FishingTags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"

namespace {

// Units per physics step: 1.75 to 3.5 units a second at 50 steps a second.
constexpr float kSpeedMin = 0.035f, kSpeedMax = 0.07f;

}  // namespace

void fishObjMove::bind(pa::ScriptBinder<fishObjMove>& b) {
    b.field("moveSpeed", &fishObjMove::moveSpeed);
}

void fishObjMove::onStart() {
    moveSpeed = services().random().range(kSpeedMin, kSpeedMax);
}

void fishObjMove::onPhysicsStep() {
    // No step time enters here, so at a speed of 0.05 a swimmer covers 2.5 units in 50 steps.
    object().translate({-moveSpeed, 0.0f, 0.0f}, pa::Space::Self);
}

void fishObjMove::onContactBegin(pa::GameObject& other) {
    if (other.tag() == fishing::tags::kDestroyer) object().hide();
}
