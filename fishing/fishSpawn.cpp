/*
 * Waits for the catcher's begin and then releases swimmers through a chain of delayed calls.
 * onFrame polls the catcher's flag and asks for the first spawn; each spawn then asks for the next
 * one. The field rate holds the delay, first the draw made at start and afterwards a new draw for
 * each release.
 */
#include "fishing/fishSpawn.h"

#include "fishing/FishingRules.h"
#include "fishing/FishingTags.h"
#include "fishing/playerFish.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"

namespace {

// Seconds before the first release once the dive begins, and between releases.
constexpr float kFirstMin = 0.0f, kFirstMax = 1.5f;
constexpr float kEveryMin = 0.75f, kEveryMax = 2.0f;
// Swimmers appear this far to the spawner's side and swim back across it.
constexpr pa::Vec3 kReleaseOffset{5.0f, 0.0f, 0.0f};

}  // namespace

void fishSpawn::bind(pa::ScriptBinder<fishSpawn>& b) {
    b.field("fish", &fishSpawn::fish);
    b.field("fish2", &fishSpawn::fish2);
    b.field("crab", &fishSpawn::crab);
    b.field("boot", &fishSpawn::boot);
    b.field("spawnObj", &fishSpawn::spawnObj);
    b.field("player", &fishSpawn::player);
    b.field("rate", &fishSpawn::rate);
    b.field("began", &fishSpawn::began);
    b.method("spawn", &fishSpawn::spawn);
}

void fishSpawn::onStart() {
    player = services().findWithTag(fishing::tags::kPlayer);
    rate = services().random().range(kFirstMin, kFirstMax);
}

void fishSpawn::onFrame() {
    if (began || !player) return;
    const playerFish* catcher = player->script<playerFish>();
    if (catcher && catcher->began) {
        // Closes this path for later frames, so only one chain of calls is started.
        began = true;
        invoke(&fishSpawn::spawn, rate);
    }
}

void fishSpawn::spawn() {
    const float r = services().random().range(0.0f, 100.0f);
    rate = services().random().range(kEveryMin, kEveryMax);
    // Asked for before the template is looked up, so a kind with no template skips one release
    // without breaking the chain.
    invoke(&fishSpawn::spawn, rate);
    spawnObj = fishing::templateFor(fishing::releaseFor(r), fish, fish2, crab, boot);
    if (spawnObj)
        services().spawn(*spawnObj, object().position() + kReleaseOffset, pa::identityRotation());
}
