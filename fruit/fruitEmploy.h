// The hire point: the farmer pays 200 into it one unit at a time, and each time the price
// reaches 0 a picker is spawned here. Hired pickers come back around it at every start,
// eight at most.
#pragma once

#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
class Template;
class WorldText;
}  // namespace pa

class fruitEmploy : public pa::Script {
public:
    static void bind(pa::ScriptBinder<fruitEmploy>& b);

    void onStart() override;
    void onFrame() override;

    void enableEmploy();

    static constexpr float kPrice = 200.0f;
    // Pickers brought back at a start, however many were hired.
    static constexpr int kMaxReturning = 8;
    // Payments are refused for this long after a hire, seconds.
    static constexpr float kCooldown = 1.0f;

    bool canEmploy = false;
    // Price still to pay for the next picker; the farmer lowers it one unit per payment.
    float neededMoney = 0.0f;
    const pa::Template* employee = nullptr;
    int employeeCount = 0;
    pa::Ref<pa::WorldText> moneyText;

private:
    void bringBackPickers();
};
