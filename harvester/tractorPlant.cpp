#include "harvester/tractorPlant.h"

#include "harvester/HarvesterTags.h"
#include "harvester/playerTractor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"

namespace {

// The cut effect bursts this far above the plant, world units.
constexpr pa::Vec3 kEffectOffset{0.0f, 2.0f, 0.0f};

}  // namespace

void tractorPlant::bind(pa::ScriptBinder<tractorPlant>& b) {
    b.field("player", &tractorPlant::player);
    b.field("particle", &tractorPlant::particle);
}

void tractorPlant::onStart() {
    player = services().findWithTag(harvester::tags::kPlayer);
}

void tractorPlant::onContactBegin(pa::GameObject& other) {
    if (!object().hasTag(harvester::tags::kPlant) || !other.hasTag(harvester::tags::kBlade)) return;
    playerTractor* harvester = player ? player->script<playerTractor>() : nullptr;
    // A full harvester drives through the crop and leaves it standing.
    if (!harvester || !(harvester->grain < harvester->capacity)) return;
    harvester->grain += kGrain;
    if (particle)
        services().spawn(*particle, object().position() + kEffectOffset, pa::identityRotation());
    object().hide();
}
