#include "hourglass/eggSpawn.h"

#include <string>

#include "hourglass/HourRules.h"
#include "hourglass/HourglassTags.h"
#include "hourglass/playerHour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/core/Template.h"

using hourglass::Sand;

void eggSpawn::bind(pa::ScriptBinder<eggSpawn>& b) {
    b.field("eggGreen", &eggSpawn::eggGreen);
    b.field("eggRed", &eggSpawn::eggRed);
    b.field("eggOrange", &eggSpawn::eggOrange);
    b.field("beginGreen", &eggSpawn::beginGreen);
    b.field("beginRed", &eggSpawn::beginRed);
    b.field("beginOrange", &eggSpawn::beginOrange);
    b.field("player", &eggSpawn::player);
    b.method("trigger", &eggSpawn::trigger);
    b.method("spawn", &eggSpawn::spawn);
}

void eggSpawn::onStart() {
    player = services().findWithTag(hourglass::tags::kPlayer);
    // The colour draw belongs to the hourglass race. A spawner in a scene without the
    // race's player (the minion battle's egg race, which collects by the scene's tags
    // "good" and "bad") keeps its tag, as its refill leaves it alone there too.
    if (!player || !player->script<playerHour>()) return;
    // 0 keeps the colour the scene gave the spawner.
    const int r = services().random().range(0, 3);
    if (r == 2) {
        object().setTag(std::string(hourglass::tags::kOrangeParent));
        pa::hideIf(beginGreen);
        pa::showIf(beginOrange);
    } else if (r == 1) {
        object().setTag(std::string(hourglass::tags::kRedParent));
        pa::hideIf(beginGreen);
        pa::showIf(beginRed);
    }
}

void eggSpawn::trigger() {
    invoke(&eggSpawn::spawn,
           services().random().range(hourglass::kRefillMin, hourglass::kRefillMax));
}

void eggSpawn::spawn() {
    const auto* race = player ? player->script<playerHour>() : nullptr;
    if (!race) return;
    const std::optional<Sand> colour =
        hourglass::refillColour(race->orange, race->red, services().random());
    if (!colour) return;
    object().setTag(std::string(hourglass::spawnerTag(*colour)));
    const pa::Template* piece = *colour == Sand::Red      ? eggRed
                                : *colour == Sand::Orange ? eggOrange
                                                          : eggGreen;
    if (piece) services().spawn(*piece, object().position(), pa::identityRotation(), &object());
}
