/*
 * Moves, brakes and stops one strip item. The start hook finds the panel, canvas and reel by tag,
 * physics steps do the sliding and frames do the braking. The reel reads `stopped` to decide
 * whether the item can be awarded.
 */
#include "cases/csSkinMove.h"
#include "cases/CasesTags.h"

#include "cases/skinParent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"

void csSkinMove::bind(pa::ScriptBinder<csSkinMove>& b) {
    b.field("skinParent", &csSkinMove::skinParent);
    b.field("parent", &csSkinMove::parent);
    b.field("panel", &csSkinMove::panel);
    b.field("moveSpeed", &csSkinMove::moveSpeed);
    b.field("stopped", &csSkinMove::stopped);
}

void csSkinMove::onStart() {
    panel = services().findWithTag(cases::tags::kPanel);
    parent = services().findWithTag(cases::tags::kCanvas);
    skinParent = services().findWithTag(cases::tags::kSkinParent);
    if (parent) object().setParent(parent.get(), true);
}

void csSkinMove::onPhysicsStep() {
    // The leading `::` names the class, because the member skinParent hides it here.
    const auto* reel = skinParent ? skinParent->script<::skinParent>() : nullptr;
    if (reel && reel->stop) return;
    object().translate({-moveSpeed, 0.0f, 0.0f}, pa::Space::Self);
}

void csSkinMove::onFrame() {
    // A fixed amount per frame, and only at normal speed: holding "s" (time scale 0) or any
    // other speed keeps the reel's speed as it is.
    if (!stopped && services().timeScale() == 1.0f) moveSpeed -= kSlowDownPerFrame;
    // From 25 at 0.075 a frame this is reached on about the 334th slowed frame; the clamp removes
    // the overshoot below 0.
    if (moveSpeed <= 0.0f && !stopped) {
        stopped = true;
        moveSpeed = 0.0f;
    }
    if (panel && !panel->activeSelf()) object().hide();
}

void csSkinMove::onCollisionBegin2D(pa::GameObject& other) {
    if (!other.hasTag(cases::tags::kStopper) || !parent) return;
    pa::Vec3 p = object().position();
    p.x = parent->position().x + kWrapOffset;
    object().setPosition(p);
}
