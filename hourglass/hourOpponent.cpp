/*
 * Runs a rival as a loop driven by contacts. A plan sets its goal, touching a spawner of its
 * colour adds one piece, and touching a rivals' zone empties the load into its hourglass and plans
 * again. Each frame also replans a held-up rival and looks for an empty hourglass. Dropping out
 * clears the rival's flag on the player's script, and the player's win check waits for those
 * flags.
 */
#include "hourglass/hourOpponent.h"

#include <string>

#include "hourglass/HourglassTags.h"
#include "hourglass/eggSpawn.h"
#include "hourglass/hourHour.h"
#include "hourglass/playerHour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "shell/CountRow.h"

namespace tags = hourglass::tags;

namespace {

constexpr EggRivalRules kRivalRules{.loadMin = hourglass::kLoadMin,
                                    .loadMax = hourglass::kLoadMax,
                                    .walkDelay = hourglass::kWalkDelay,
                                    .homeDelay = hourglass::kHomeDelay,
                                    .pickRangeSquared = hourglass::kPickRangeSquared,
                                    .waitStepsToReplan = hourglass::kWaitStepsToReplan};

}  // namespace

hourOpponent::hourOpponent() : EggRival(kRivalRules) {}

void hourOpponent::bind(pa::ScriptBinder<hourOpponent>& b) {
    b.field("done", &hourOpponent::done);
    b.field("color", &hourOpponent::color);
    b.field("sandCount", &hourOpponent::sandCount);
    b.fieldRow("s", &hourOpponent::s);
    b.field("hour", &hourOpponent::hour);
    b.field("player", &hourOpponent::player);
    bindRival(b);
    b.method("getTarget", &hourOpponent::getTarget);
    b.method("checkSand", &hourOpponent::checkSand);
}

void hourOpponent::onStart() {
    // The load comes before the first plan, which needs it to tell a full rival from one still
    // collecting.
    drawLoad();
    invoke(&hourOpponent::getTarget, hourglass::kFirstPlanDelay);
    player = services().findWithTag(tags::kPlayer);
}

void hourOpponent::onFrame() {
    // The contact test already stops at ten, so this cap matters for a count set from elsewhere,
    // such as the bound field.
    if (sandCount > hourglass::kCarryMax) sandCount = hourglass::kCarryMax;
    if (heldUp()) getTarget();
    const hourHour* glass = hourglass();
    if (glass && glass->count == 0 && !done) dropOut();
}

void hourOpponent::onContactBegin(pa::GameObject& other) {
    // A copy: the tests stand on their own, and the first one retags `other`.
    const std::string tag = other.tag();
    const std::optional<hourglass::Sand> own = hourglass::rivalSand(color);
    // With a load of 4, a rival carrying 3 takes the fourth piece, and one carrying 4 leaves the
    // spawner alone.
    if (own && tag == hourglass::spawnerTag(*own) && sandCount <= hourglass::kCarryMax - 1 &&
        sandCount < eggsToCollect)
        takeSand(other);
    if (own && tag == hourglass::pieceTag(*own)) {
        other.setTag(std::string(tags::kUntagged));
        other.hide();
    }
    if (tag == tags::kRedZone || tag == tags::kOrangeZone) {
        // Delivery comes first, so the new plan sees an empty rival and a freshly drawn load.
        deliver();
        getTarget();
    }
}

void hourOpponent::onContactStay(pa::GameObject& other) {
    // Its own colour's spawners hold a red rival up no more; an orange one they do.
    if (other.hasTag(tags::kUntagged) || other.hasTag(tags::kGreenParent) ||
        other.hasTag(tags::kOrangeParent))
        waitTime += 1.0f;
}

void hourOpponent::getTarget() {
    // A colour code it does not know searches nothing and keeps the last search.
    const std::optional<hourglass::Sand> own = hourglass::rivalSand(color);
    plan(sandCount, own ? hourglass::pieceTag(*own) : std::string_view());
}

void hourOpponent::checkSand() {
    shell::showCount(s, sandCount);
}

hourHour* hourOpponent::hourglass() const {
    return hour ? hour->script<hourHour>() : nullptr;
}

void hourOpponent::takeSand(pa::GameObject& spawner) {
    // Without its colour tag the spawner gives this rival nothing more until the refill retags it.
    spawner.setTag(std::string(tags::kUntagged));
    // Planned with the count before this piece, so it first looks for one more.
    getTarget();
    if (auto* refill = spawner.script<eggSpawn>()) refill->trigger();
    ++sandCount;
    checkSand();
}

void hourOpponent::deliver() {
    waitTime = 0.0f;
    // A glass at 7 and a load of 4 give 11. Without a glass the load is still emptied.
    if (auto* glass = hourglass()) glass->count += sandCount;
    sandCount = 0;
    checkSand();
    drawLoad();
}

void hourOpponent::dropOut() {
    // The glass may stay at 0, and this flag keeps onFrame from dropping the rival out again.
    done = true;
    if (auto* race = player ? player->script<playerHour>() : nullptr) {
        if (color == hourglass::kOrangeRival) race->orange = false;
        if (color == hourglass::kRedRival) race->red = false;
    }
    // Its carried sand goes with it.
    object().hide();
}
