/*
 * Runs a picker from timers and contacts. The repeating checkTarget calls getTarget, which
 * schedules either beginSell for a full load or, after refreshing the apple list, begin; both only
 * set the agent walking. Picking and selling happen in onContactBegin, and appleCount joins the
 * two sides: contacts change it and the next re-plan chooses by it.
 */
#include "fruit/fruitEmployee.h"
#include "fruit/FruitTags.h"
#include "platform/core/Math.h"

#include <string>

#include "fruit/AppleSearch.h"
#include "fruit/playerFruit.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/Template.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"
#include "shell/SaveAccess.h"
#include "shell/TargetPick.h"

namespace {

// Each apple sells for this much, as the farmer's do.
constexpr int kApplePrice = playerFruit::kApplePrice;
// Below this squared speed the picker counts as standing.
constexpr float kStillSpeedSquared = 1e-10f;

}  // namespace

fruitEmployee::~fruitEmployee() {
    // This drops the list shared by all pickers, not only this one's; the next findApples call
    // searches again and refills it.
    fruit::forgetAppleSearches();
}

void fruitEmployee::bind(pa::ScriptBinder<fruitEmployee>& b) {
    b.field("appleCount", &fruitEmployee::appleCount);
    b.fieldRow("a", &fruitEmployee::a, {.firstBare = true});
    b.field("animWalk", &fruitEmployee::animWalk);
    b.field("animIdle", &fruitEmployee::animIdle);
    b.field("targets", &fruitEmployee::targets);
    b.field("closest", &fruitEmployee::closest);
    b.field("player", &fruitEmployee::player);
    b.field("sell", &fruitEmployee::sell);
    b.field("sellTextObj", &fruitEmployee::sellTextObj);
    b.field("sellText", &fruitEmployee::sellText);
    b.field("pos", &fruitEmployee::pos);
    b.method("getTarget", &fruitEmployee::getTarget);
    b.method("checkTarget", &fruitEmployee::checkTarget);
    b.method("begin", &fruitEmployee::begin);
    b.method("beginSell", &fruitEmployee::beginSell);
    b.method("disableSellText", &fruitEmployee::disableSellText);
    b.method("checkApple", &fruitEmployee::checkApple);
}

void fruitEmployee::onStart() {
    player = services().findWithTag(fruit::tags::kPlayer);
    sell = services().findWithTag(fruit::tags::kSell);
    sellTextObj = services().findWithTag(fruit::tags::kSellText);
    sellText = sellTextObj ? sellTextObj->get<pa::UiText>() : nullptr;
    // The first plan does not wait for the repeating timer: with getTarget's own 0.1 s delay, a
    // new picker sets off after about 0.2 s.
    invoke(&fruitEmployee::getTarget, 0.1f);
    invokeRepeating(&fruitEmployee::checkTarget, 1.0f, 1.0f);
}

void fruitEmployee::onFrame() {
    // The pickup test already stops at 3, so this catches only a count set from elsewhere.
    if (appleCount > kCapacity) appleCount = kCapacity;
    const pa::NavAgent* agent = object().get<pa::NavAgent>();
    const pa::Vec3 v = agent ? agent->velocity() : pa::Vec3(0.0f);
    // Comparing squares needs no root: 1e-10 stands for a speed of 0.00001 units a second. Without
    // an agent the velocity is zero and the idle animation plays.
    const bool still = pa::dot(v, v) < kStillSpeedSquared;
    if (auto* anim = object().get<pa::Animator>()) anim->setController(still ? animIdle : animWalk);
}

void fruitEmployee::onContactBegin(pa::GameObject& other) {
    // With 3 apples the test 3 <= 2 fails, so a full picker leaves the apple lying for others.
    if (other.hasTag(fruit::tags::kApple) && appleCount <= kCapacity - 1) {
        other.hide();
        ++appleCount;
        checkApple();
    }
    if (other.hasTag(fruit::tags::kSell)) {
        const int takings = kApplePrice * appleCount;
        if (sellTextObj) sellTextObj->show();
        if (sellText) sellText->text = pa::prefixedNumber("+", takings);
        invoke(&fruitEmployee::disableSellText, 1.0f);
        if (auto* farmer = player ? player->script<playerFruit>() : nullptr) {
            // Adds to the farmer's live wallet as well as the save; writing the save alone would
            // be undone by the farmer's next saveMoney.
            farmer->money += static_cast<float>(takings);
            shell::writeFloat(services(), shell::kMoney, farmer->money);
        }
        // Cleared only after the takings are worked out; left as it was, the next touch would sell
        // the same apples again.
        appleCount = 0;
        checkApple();
    }
}

void fruitEmployee::getTarget() {
    if (appleCount > kCapacity - 1) {
        invoke(&fruitEmployee::beginSell, 0.1f);
        return;
    }
    // The range is measured from this spot, not from where the picker stands when begin runs 0.1 s
    // later. The squared limit of 500 is a radius of about 22.4 units.
    pos = object().position();
    fruit::findApples(services(), targets);
    invoke(&fruitEmployee::begin, 0.1f);
}

void fruitEmployee::checkTarget() {
    getTarget();
}

void fruitEmployee::begin() {
    // The last apple in range in search order wins, not the nearest one. The targets are
    // registered, so none of them has gone since the re-plan.
    shell::walkToLastInRange(object().get<pa::NavAgent>(), targets, pos, kPickRangeSquared,
                             closest);
}

void fruitEmployee::beginSell() {
    pa::NavAgent* agent = object().get<pa::NavAgent>();
    if (sell && agent) agent->setDestination(sell->position());
}

void fruitEmployee::disableSellText() {
    if (sellText) sellText->text.clear();
}

void fruitEmployee::checkApple() {
    // A count outside 0 to 3 leaves the display as it is. A count of 2 shows a[0] and a[1] and
    // hides a[2].
    if (appleCount < 0 || appleCount > kCapacity) return;
    for (int i = 0; i < kCapacity; ++i)
        if (a[i]) a[i]->setActive(i < appleCount);
}
