#include "harvester/playerTractor.h"

#include <string>

#include "harvester/HarvesterTags.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiComponents.h"
#include "shell/FieldDrive.h"
#include "shell/SaveAccess.h"

namespace {

// Driving speed, world units per second at a full stick.
constexpr float kDriveSpeed = 4.0f;
// How long a fence holds the harvester before bouncing it back, seconds.
constexpr float kBounceDelay = 0.1f;
// How long a refused upgrade's message stays, seconds.
constexpr float kRefusalSeconds = 1.5f;

// The harvester level track: what levels 1 to 4 show and what the next level costs.
struct BladeStep {
    const char* priceText;
    float price;
};
constexpr BladeStep kBladeSteps[playerTractor::kMaxBlade] = {
    {"Cost: $750", 750.0f},
    {"Cost: $2100", 2100.0f},
    {"Cost: $5000", 5000.0f},
    {"Max Level", 0.0f},
};

// The capacity track: each capacity, its price and the capacity it buys (0: the top).
struct CapacityStep {
    float capacity;
    const char* priceText;
    float price;
    float next;
};
constexpr CapacityStep kCapacitySteps[] = {
    {100.0f, "Cost: $600", 600.0f, 250.0f},
    {250.0f, "Cost: $1600", 1600.0f, 400.0f},
    {400.0f, "Cost: $4700", 4700.0f, 800.0f},
    {800.0f, "Max Level", 0.0f, 0.0f},
};

// The step of a capacity read from the store, matched exactly; nullptr for any other value.
const CapacityStep* capacityStep(float capacity) {
    for (const CapacityStep& step : kCapacitySteps)
        if (step.capacity == capacity) return &step;
    return nullptr;
}

}  // namespace

void playerTractor::bind(pa::ScriptBinder<playerTractor>& b) {
    b.field("done", &playerTractor::done);
    b.field("collided", &playerTractor::collided);
    b.field("grain", &playerTractor::grain);
    b.field("capacity", &playerTractor::capacity);
    b.field("money", &playerTractor::money);
    b.fieldRow("blade", &playerTractor::bladeModel);
    b.field("buyMenu", &playerTractor::buyMenu);
    b.field("blade", &playerTractor::blade);
    b.field("grainText", &playerTractor::grainText);
    b.field("bladeUpgradeText", &playerTractor::bladeUpgradeText);
    b.field("capacityUpgradeText", &playerTractor::capacityUpgradeText);
    b.field("moneyText", &playerTractor::moneyText);
    b.field("moneyTextMenu", &playerTractor::moneyTextMenu);
    b.field("bladePriceText", &playerTractor::bladePriceText);
    b.field("capacityPriceText", &playerTractor::capacityPriceText);
    b.field("refusal", &playerTractor::refusal);
    b.field("refusalText", &playerTractor::refusalText);
    b.field("joystick", &playerTractor::joystick);
    b.field("desiredPos", &playerTractor::desiredPos);
    b.method("upgradeBlade", &playerTractor::upgradeBlade);
    b.method("upgradeCapacity", &playerTractor::upgradeCapacity);
    b.method("repositionLeft", &playerTractor::repositionLeft);
    b.method("repositionRight", &playerTractor::repositionRight);
    b.method("repositionUp", &playerTractor::repositionUp);
    b.method("repositionDown", &playerTractor::repositionDown);
    b.method("hideRefusal", &playerTractor::hideRefusal);
}

void playerTractor::onStart() {
    capacity = shell::readFloat(services(), shell::kCapacity);
    money = shell::readFloat(services(), shell::kMoney);
    blade = shell::readInt(services(), shell::kBlade);
    showBlade(blade);
    services().levelStarted();
}

void playerTractor::onPhysicsStep() {
    if (done || collided) return;
    desiredPos = shell::driveOnField(object(), joystick, kDriveSpeed, frameTime());
}

void playerTractor::onFrame() {
    object().lookAlong(desiredPos);
    // The text is set before the clamp: a frame in which a plant pushed the grain over the
    // capacity still shows the higher value.
    pa::setText(grainText,
                "Capacity: " + pa::formatNumber(grain) + pa::prefixedNumber("/", capacity));
    if (grain > capacity) grain = capacity;
    pa::setText(moneyText, pa::formatNumber(money));
    pa::setText(moneyTextMenu, pa::prefixedNumber("Your Money: ", money));
    showUpgradeTexts();
}

void playerTractor::onContactBegin(pa::GameObject& other) {
    // Each fence touched asks for its own bounce; two at a corner move the harvester twice.
    struct Fence {
        std::string_view tag;
        void (playerTractor::*bounce)();
    };
    const Fence fences[] = {{harvester::tags::kFenceLeft, &playerTractor::repositionLeft},
                            {harvester::tags::kFenceRight, &playerTractor::repositionRight},
                            {harvester::tags::kFenceUp, &playerTractor::repositionUp},
                            {harvester::tags::kFenceDown, &playerTractor::repositionDown}};
    for (const Fence& fence : fences) {
        if (!other.hasTag(fence.tag)) continue;
        collided = true;
        invoke(fence.bounce, kBounceDelay);
    }
}

void playerTractor::onContactStay(pa::GameObject& other) {
    if (!other.hasTag(harvester::tags::kSaleZone)) return;
    pa::showIf(buyMenu);
    sellGrain();
}

void playerTractor::onContactEnd(pa::GameObject& other) {
    if (other.hasTag(harvester::tags::kSaleZone)) pa::hideIf(buyMenu);
}

void playerTractor::upgradeBlade() {
    if (blade < 1 || blade >= kMaxBlade) return;
    const float price = kBladeSteps[blade - 1].price;
    if (money < price) {
        refuse(price);
        return;
    }
    money -= price;
    // The wallet is stored with the upgrade it paid for, in one batch: a restart never keeps
    // the money with the upgrade, nor loses the price without it.
    shell::writeTogether(services(), {shell::floatWrite(shell::kMoney, money),
                                      shell::intWrite(shell::kBlade, blade + 1)});
    pa::hideIf(bladeModel[blade - 1]);
    pa::showIf(bladeModel[blade]);
    ++blade;
}

void playerTractor::upgradeCapacity() {
    const CapacityStep* step = capacityStep(capacity);
    if (!step || step->next == 0.0f) return;
    if (money < step->price) {
        refuse(step->price);
        return;
    }
    money -= step->price;
    // Stored together for the same reason as the blade.
    shell::writeTogether(services(), {shell::floatWrite(shell::kMoney, money),
                                      shell::floatWrite(shell::kCapacity, step->next)});
    capacity = step->next;
}

void playerTractor::hideRefusal() {
    pa::hideIf(refusal);
}

void playerTractor::repositionLeft() {
    // The left fence hands the harvester back one unit, the others two.
    bounce({1.0f, 0.0f, 0.0f});
}
void playerTractor::repositionRight() {
    bounce({-2.0f, 0.0f, 0.0f});
}
void playerTractor::repositionUp() {
    bounce({0.0f, 0.0f, -2.0f});
}
void playerTractor::repositionDown() {
    bounce({0.0f, 0.0f, 2.0f});
}

void playerTractor::sellGrain() {
    money += grain * kGrainPrice;
    grain = 0.0f;
    // Written at every step in the zone, also with nothing to sell.
    shell::writeFloat(services(), shell::kMoney, money);
}

void playerTractor::showUpgradeTexts() {
    if (blade >= 1 && blade <= kMaxBlade) {
        std::string level = pa::prefixedNumber("Harvester Level: ", blade);
        if (blade == kMaxBlade) level += " - Max";
        pa::setText(bladeUpgradeText, std::move(level));
        pa::setText(bladePriceText, kBladeSteps[blade - 1].priceText);
    }
    if (const CapacityStep* step = capacityStep(capacity)) {
        std::string text = pa::prefixedNumber("Tractor Capacity: ", capacity);
        if (step->next == 0.0f) text += " - Max";
        pa::setText(capacityUpgradeText, std::move(text));
        pa::setText(capacityPriceText, step->priceText);
    }
}

void playerTractor::showBlade(int level) {
    if (level >= 1 && level <= kMaxBlade) pa::showIf(bladeModel[level - 1]);
}

void playerTractor::bounce(pa::Vec3 away) {
    shell::bounceFromFence(object(), away, collided);
}

void playerTractor::refuse(float price) {
    pa::setText(refusalText, pa::prefixedNumber("Not enough money: it costs $", price));
    pa::showIf(refusal);
    cancelInvoke(&playerTractor::hideRefusal);
    invoke(&playerTractor::hideRefusal, kRefusalSeconds);
}
