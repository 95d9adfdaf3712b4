// The harvester and the hub of its field: drives with the joystick, carries grain up to its
// capacity, sells it all in the sale zone and buys the two upgrades there (a bigger blade,
// levels 1 to 4, and a bigger grain capacity). Crop plants and the spinning part find this
// object by its "Player" tag and read or raise `grain` and `capacity`. The wallet is the
// save store's "money", shared with the fruit farm.
//
// A blade or capacity upgrade writes "money" and "blade" or "capacity" in one batch (one
// committed write), so quitting or a crash right after a purchase keeps both or neither;
// the sale zone still writes the wallet at every physics step it is occupied. A crop bed
// counts a plant reference the scene leaves unset as cut, so a bed of fewer plants still
// grows back.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
class Joystick;
class UiText;
}  // namespace pa

class playerTractor : public pa::Script {
public:
    static void bind(pa::ScriptBinder<playerTractor>& b);

    void onStart() override;
    void onPhysicsStep() override;
    void onFrame() override;
    void onContactBegin(pa::GameObject& other) override;
    void onContactStay(pa::GameObject& other) override;
    void onContactEnd(pa::GameObject& other) override;

    void upgradeBlade();
    void upgradeCapacity();
    void repositionLeft();
    void repositionRight();
    void repositionUp();
    void repositionDown();
    // Timer: the refusal of an upgrade goes again.
    void hideRefusal();

    static constexpr int kMaxBlade = 4;
    // Money per unit of grain sold.
    static constexpr float kGrainPrice = 2.5f;

    bool done = false;
    bool collided = false;
    float grain = 0.0f;
    float capacity = 0.0f;
    float money = 0.0f;
    // blade1 ... blade4: the blade of each harvester level.
    pa::Ref<pa::GameObject> bladeModel[kMaxBlade];
    pa::Ref<pa::GameObject> buyMenu;
    int blade = 0;
    pa::Ref<pa::UiText> grainText;
    pa::Ref<pa::UiText> bladeUpgradeText;
    pa::Ref<pa::UiText> capacityUpgradeText;
    pa::Ref<pa::UiText> moneyText;
    pa::Ref<pa::UiText> moneyTextMenu;
    pa::Ref<pa::UiText> bladePriceText;
    pa::Ref<pa::UiText> capacityPriceText;
    // Shown for a moment when an upgrade is tapped without the money for it.
    pa::Ref<pa::GameObject> refusal;
    pa::Ref<pa::UiText> refusalText;
    pa::Ref<pa::Joystick> joystick;
    pa::Vec3 desiredPos{0.0f};

private:
    void sellGrain();
    void showUpgradeTexts();
    // Shows blade1 ... blade4 for `level` 1 to 4; any other level shows none.
    void showBlade(int level);
    void bounce(pa::Vec3 away);
    // An upgrade tapped without the money for it: says what it costs.
    void refuse(float price);
};
