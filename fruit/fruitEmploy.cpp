/*
 * Turns a paid-off price into a picker. The start reads the stored price and picker count and puts
 * earlier hires back round the point. Each frame then shows the price and, at 0, spawns a picker,
 * stores the hire with a fresh price and closes the point until a delayed call reopens it.
 */
#include "fruit/fruitEmploy.h"

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/UiComponents.h"
#include "shell/SaveAccess.h"

namespace {

// Where returning pickers stand around the hire point (x, z). Up to three use their own
// layouts; four to eight take the first n of the ring.
constexpr pa::Vec2 kFew[3] = {{0.5f, 0.0f}, {-0.5f, 0.0f}, {0.0f, 0.5f}};
// Missing rows would be zero-filled, so raising kMaxReturning alone would put the extra pickers on
// the centre.
constexpr pa::Vec2 kRing[fruitEmploy::kMaxReturning] = {{0.0f, 0.0f}, {-0.5f, 0.0f}, {0.5f, 0.0f},
                                                        {0.0f, 0.5f}, {0.0f, -0.5f}, {-1.0f, 0.0f},
                                                        {1.0f, 0.0f}, {0.0f, -1.0f}};

}  // namespace

void fruitEmploy::bind(pa::ScriptBinder<fruitEmploy>& b) {
    b.field("canEmploy", &fruitEmploy::canEmploy);
    b.field("neededMoney", &fruitEmploy::neededMoney);
    b.field("employee", &fruitEmploy::employee);
    b.field("employeeCount", &fruitEmploy::employeeCount);
    b.field("moneyText", &fruitEmploy::moneyText);
    b.method("enableEmploy", &fruitEmploy::enableEmploy);
}

void fruitEmploy::onStart() {
    canEmploy = true;
    neededMoney = shell::readFloat(services(), shell::kEmployNeeded);
    employeeCount = pa::min(shell::readInt(services(), shell::kEmployee), kMaxReturning);
    bringBackPickers();
}

void fruitEmploy::onFrame() {
    if (moneyText) moneyText->text = pa::prefixedNumber("$", neededMoney);
    // The exact test suits a price lowered in whole units, which a float holds exactly at this
    // size; a fractional one could step past 0 unseen.
    if (neededMoney != 0.0f || !canEmploy) return;
    canEmploy = false;
    if (employee) services().spawn(*employee, object().position(), pa::identityRotation());
    // The hire below counts from the store because employeeCount is capped: with 12 stored it is
    // 8, and 13 is written.
    neededMoney = kPrice;
    // The new price and the picker it paid for are stored together.
    shell::writeTogether(
        services(),
        {shell::floatWrite(shell::kEmployNeeded, kPrice),
         shell::intWrite(shell::kEmployee,
                         pa::saturatingAdd(shell::readInt(services(), shell::kEmployee), 1))});
    invoke(&fruitEmploy::enableEmploy, kCooldown);
}

void fruitEmploy::enableEmploy() {
    canEmploy = true;
}

void fruitEmploy::bringBackPickers() {
    if (!employee || employeeCount <= 0) return;
    const pa::Vec2* offsets = employeeCount <= 3 ? kFew : kRing;
    const pa::Vec3 base = object().position();
    for (int i = 0; i < employeeCount; ++i)
        services().spawn(*employee, base + pa::Vec3(offsets[i].x, 0.0f, offsets[i].y),
                         pa::identityRotation());
}
