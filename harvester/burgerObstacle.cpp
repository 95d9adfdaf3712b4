/*
 * Spins a part of the harvester for as long as there is room for grain, reading the harvester's
 * load afresh each frame.
 */
#include "harvester/burgerObstacle.h"

#include "harvester/HarvesterTags.h"
#include "harvester/playerTractor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"

void burgerObstacle::bind(pa::ScriptBinder<burgerObstacle>& b) {
    b.field("target", &burgerObstacle::target);
    b.field("player", &burgerObstacle::player);
    b.field("grain", &burgerObstacle::grain);
    b.field("capacity", &burgerObstacle::capacity);
}

void burgerObstacle::onStart() {
    player = services().findWithTag(harvester::tags::kPlayer);
}

void burgerObstacle::onFrame() {
    const playerTractor* harvester = player ? player->script<playerTractor>() : nullptr;
    if (!harvester) return;
    grain = harvester->grain;
    capacity = harvester->capacity;
    // Scaled by frame time, so a frame of 0.02 seconds turns it 5 degrees. At grain equal to
    // capacity it stops.
    if (grain < capacity && target)
        object().rotateAround(target->position(), kDegreesPerSecond * frameTime());
}
