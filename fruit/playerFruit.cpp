#include "fruit/playerFruit.h"
#include "fruit/FruitTags.h"
#include "platform/core/Math.h"

#include <string>

#include "fruit/fruitEmploy.h"
#include "fruit/fruitGround.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiComponents.h"
#include "shell/FieldDrive.h"
#include "shell/SaveAccess.h"

namespace {

// Walking speed, world units per second at a full stick.
constexpr float kMoveSpeed = 5.0f;
// Delay between two one-unit payments, seconds: in practice one unit per frame.
constexpr float kPayInterval = 0.01f;
// How long a fence holds the farmer before bouncing it back, seconds.
constexpr float kBounceDelay = 0.1f;

}  // namespace

void playerFruit::bind(pa::ScriptBinder<playerFruit>& b) {
    b.field("collided", &playerFruit::collided);
    b.field("moveSpeed", &playerFruit::moveSpeed);
    b.field("money", &playerFruit::money);
    b.field("appleInPocket", &playerFruit::appleInPocket);
    b.field("treeCount", &playerFruit::treeCount);
    b.fieldRow("a", &playerFruit::a, {.firstBare = true});
    b.fieldRow("tree", &playerFruit::plotTrees, {.first = 2});
    b.fieldRow("ground", &playerFruit::plotGrounds, {.first = 2});
    b.field("sellTextObj", &playerFruit::sellTextObj);
    b.field("curGround", &playerFruit::curGround);
    b.field("moneyText", &playerFruit::moneyText);
    b.field("appleText", &playerFruit::appleText);
    b.field("pocketFull", &playerFruit::pocketFull);
    b.field("sellText", &playerFruit::sellText);
    b.field("animWalk", &playerFruit::animWalk);
    b.field("animIdle", &playerFruit::animIdle);
    b.field("joystick", &playerFruit::joystick);
    b.field("desiredPos", &playerFruit::desiredPos);
    b.method("disableSellText", &playerFruit::disableSellText);
    b.method("saveApple", &playerFruit::saveApple);
    b.method("payGround", &playerFruit::payGround);
    b.method("payEmploy", &playerFruit::payEmploy);
    b.method("repositionLeft", &playerFruit::repositionLeft);
    b.method("repositionRight", &playerFruit::repositionRight);
    b.method("repositionUp", &playerFruit::repositionUp);
    b.method("repositionDown", &playerFruit::repositionDown);
    b.method("checkApple", &playerFruit::checkApple);
}

void playerFruit::onStart() {
    treeCount = shell::readInt(services(), shell::kTree);
    appleInPocket = shell::readInt(services(), shell::kAppleInPocket);
    money = shell::readFloat(services(), shell::kMoney);
    if (sellText) sellText->text.clear();
    invoke(&playerFruit::disableSellText, 1.0f);
    invokeRepeating(&playerFruit::saveApple, 1.0f, 1.0f);
    checkApple();
    services().levelStarted();
    restoreOwnedPlots();
    offerNextPlot();
}

void playerFruit::onPhysicsStep() {
    // While a fence holds the farmer, desiredPos keeps its last step, so facing and animation
    // carry on from it.
    if (collided) return;
    desiredPos = shell::driveOnField(object(), joystick, kMoveSpeed, frameTime());
}

void playerFruit::onFrame() {
    offerNextPlot();
    object().lookAlong(desiredPos);
    // A frozen frame (time scale 0) has no speed; dividing by its zero length would not.
    const float dt = frameTime();
    moveSpeed = dt > 0.0f ? pa::length(desiredPos) / dt : 0.0f;
    if (auto* anim = object().get<pa::Animator>())
        anim->setController(moveSpeed <= 0.0f ? animIdle : animWalk);
    if (moneyText) moneyText->text = pa::formatNumber(money);
    if (appleText) appleText->text = pa::formatNumber(appleInPocket);
    if (pocketFull) pocketFull->setActive(appleInPocket >= kPocketSize);
}

void playerFruit::onContactBegin(pa::GameObject& other) {
    if (other.hasTag(fruit::tags::kGround)) {
        const auto* plot = other.script<fruitGround>();
        if (plot && plot->moneyNeeded > 0.0f) {
            // A timed call carries no argument, so the plot is remembered here and payGround looks
            // up its script again on each unit.
            curGround = &other;
            invoke(&playerFruit::payGround, kPayInterval);
        }
    }
    if (other.hasTag(fruit::tags::kApple) && appleInPocket <= kPocketSize - 1) {
        ++appleInPocket;
        other.hide();
        checkApple();
    }
    if (other.hasTag(fruit::tags::kSell)) sellPocket();
    if (other.hasTag(fruit::tags::kEmploy)) {
        const auto* hire = other.script<fruitEmploy>();
        // canEmploy is not tested here but in payEmploy, so a touch during the cooldown schedules
        // one call that pays nothing and ends there.
        if (hire && hire->neededMoney > 0.0f) {
            curGround = &other;
            invoke(&playerFruit::payEmploy, kPayInterval);
        }
    }
    // Each fence touched asks for its own bounce; two at a corner move the farmer twice.
    struct Fence {
        std::string_view tag;
        void (playerFruit::*bounce)();
    };
    const Fence fences[] = {{fruit::tags::kFenceLeft, &playerFruit::repositionLeft},
                            {fruit::tags::kFenceRight, &playerFruit::repositionRight},
                            {fruit::tags::kFenceUp, &playerFruit::repositionUp},
                            {fruit::tags::kFenceDown, &playerFruit::repositionDown}};
    for (const Fence& fence : fences) {
        if (!other.hasTag(fence.tag)) continue;
        // Stops onPhysicsStep from driving the farmer further into the fence during the delay
        // before the bounce.
        collided = true;
        invoke(fence.bounce, kBounceDelay);
    }
}

void playerFruit::onContactEnd(pa::GameObject& other) {
    if (other.hasTag(fruit::tags::kGround)) {
        // Ends the payment chain when the farmer steps off; otherwise it would go on paying from a
        // distance.
        cancelInvoke(&playerFruit::payGround);
        curGround = nullptr;
    }
    if (other.hasTag(fruit::tags::kEmploy)) {
        cancelInvoke(&playerFruit::payEmploy);
        curGround = nullptr;
    }
}

void playerFruit::disableSellText() {
    if (sellText) sellText->text.clear();
}

// Picked apples reach the save only through this one-second timer, so a sudden exit can lose the
// last second's picking. A sale stores the pocket at once.
void playerFruit::saveApple() {
    shell::writeInt(services(), shell::kAppleInPocket, appleInPocket);
}

void playerFruit::payGround() {
    auto* plot = curGround ? curGround->script<fruitGround>() : nullptr;
    // Any wallet above 0 pays a whole unit: a fraction left by the harvester goes below 0.
    if (!(money > 0.0f) || !plot || !(plot->moneyNeeded > 0.0f)) return;
    plot->moneyNeeded -= 1.0f;
    money -= 1.0f;
    invoke(&playerFruit::payGround, kPayInterval);
    // The plot stores the wallet with the plot it bought (fruitGround), so a restart
    // cannot hand the price back.
}

void playerFruit::payEmploy() {
    auto* hire = curGround ? curGround->script<fruitEmploy>() : nullptr;
    if (!(money > 0.0f) || !hire || !(hire->neededMoney > 0.0f) || !hire->canEmploy) return;
    hire->neededMoney -= 1.0f;
    money -= 1.0f;
    invoke(&playerFruit::payEmploy, kPayInterval);
    // The unit paid in and the wallet it came from are stored together.
    shell::writeTogether(services(), {shell::floatWrite(shell::kEmployNeeded, hire->neededMoney),
                                      shell::floatWrite(shell::kMoney, money)});
}

// The direction points away from the fence touched: the left one sends the farmer towards +x, the
// upper one towards -z.
void playerFruit::repositionLeft() {
    bounce({1.0f, 0.0f, 0.0f});
}
void playerFruit::repositionRight() {
    bounce({-1.0f, 0.0f, 0.0f});
}
void playerFruit::repositionUp() {
    bounce({0.0f, 0.0f, -1.0f});
}
void playerFruit::repositionDown() {
    bounce({0.0f, 0.0f, 1.0f});
}

void playerFruit::checkApple() {
    if (appleInPocket < 0 || appleInPocket > kPocketSize) return;
    for (int i = 0; i < kPocketSize; ++i)
        if (a[i]) a[i]->setActive(i < appleInPocket);
}

void playerFruit::sellPocket() {
    const int takings = pa::saturatingMul(kApplePrice, appleInPocket);
    if (sellTextObj) sellTextObj->show();
    if (sellText) sellText->text = pa::prefixedNumber("+", takings);
    invoke(&playerFruit::disableSellText, 1.0f);
    money += static_cast<float>(takings);
    appleInPocket = 0;
    // The emptied pocket and the money it earned are stored together: a process killed at
    // any moment neither sells the same apples twice nor loses the sale.
    shell::writeTogether(services(), {shell::intWrite(shell::kAppleInPocket, appleInPocket),
                                      shell::floatWrite(shell::kMoney, money)});
    checkApple();
}

void playerFruit::bounce(pa::Vec3 away) {
    shell::bounceFromFence(object(), away, collided);
}

void playerFruit::restoreOwnedPlots() {
    // A count of 3 runs i from 0 to 1, showing tree2 and tree3 and hiding their plots. Counts
    // outside 2 to 5 change nothing, which also bounds the index at 3.
    if (treeCount < 2 || treeCount > 5) return;
    for (int i = 0; i <= treeCount - 2; ++i) {
        pa::showIf(plotTrees[i]);
        pa::hideIf(plotGrounds[i]);
    }
}

void playerFruit::offerNextPlot() {
    // A count the farm cannot have written (below 1, above 5) restored nothing and orders
    // nothing: every plot stays as the scene has it.
    if (treeCount < 1 || treeCount > 5) return;
    bool offered = false;
    for (int i = treeCount - 1; i < 4; ++i) {
        pa::GameObject* plot = plotGrounds[i].get();
        const fruitGround* ground = plot ? plot->script<fruitGround>() : nullptr;
        if (!ground || ground->done) continue;
        if (offered)
            plot->hide();
        else
            plot->show();
        offered = true;
    }
}
