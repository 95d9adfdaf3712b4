/*
 * Runs one opponent from waiting to bursting. Its zone calls attack() to set it walking, the giant
 * lowers `hp` from its own contact handler, and onFrame here notices when that reaches 0.
 */
#include "giant/giantOpponent.h"

#include "giant/GiantRules.h"
#include "giant/GiantTags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/RenderComponents.h"
#include "shell/Animation.h"

void giantOpponent::bind(pa::ScriptBinder<giantOpponent>& b) {
    b.field("player", &giantOpponent::player);
    b.field("destroyPar", &giantOpponent::destroyPar);
    b.field("animPunch", &giantOpponent::animPunch);
    b.field("hp", &giantOpponent::hp);
    b.method("attack", &giantOpponent::attack);
}

void giantOpponent::onStart() {
    player = services().findWithTag(giant::tags::kPlayer);
}

void giantOpponent::onFrame() {
    if (hp > 0.0f) return;
    // The burst is optional; without a template the opponent just disappears.
    if (destroyPar)
        services().spawn(*destroyPar, object().position() + giant::kBurstOffset,
                         pa::identityRotation());
    // Hidden, it neither updates nor touches anything again.
    object().hide();
}

void giantOpponent::onContactBegin(pa::GameObject& other) {
    if (!other.hasTag(giant::tags::kPlayer)) return;
    shell::playAnimation(object(), animPunch);
}

void giantOpponent::attack() {
    pa::NavAgent* walker = agent();
    if (!walker) return;
    // The agent is switched on before it is given a destination. If no player was found at the
    // start, it is on but has nowhere to go.
    walker->setEnabled(true);
    if (player) walker->setDestination(player->position());
}

pa::NavAgent* giantOpponent::agent() const {
    return object().get<pa::NavAgent>();
}
