// The farmer and the hub of the fruit farm: walks with the joystick, carries up to seven
// apples, sells them in the sale zone and pays plots and the hire point one unit at a time.
// Pickers find this object by its "Player" tag and add their takings to `money`.
// The plots are for sale one at a time, in the order a restart of the game gives bought
// plots back (plot 2, then 3, 4 and 5): the store keeps only their number, so a plot bought
// out of that order would come back as another one.
//
// What a purchase or a sale changed is stored at once: a plot paid off writes the wallet
// with the plot count in one batch (this object found by the "Player" tag, as the pickers
// find it), as the hire point writes the next price with the picker count and each hire
// payment the price with the wallet, and a sale the emptied pocket with the wallet, so
// quitting right after any of them cannot keep the plot, the picker or the apples and their
// price too, nor lose what was paid. Half-paid plots start over at 125 with the wallet last
// stored. The farmer starts clear of every plot and the hire point; the back row of plots
// sits far enough behind the front trees that a grown crown leaves its price readable. Any
// wallet above 0 pays a whole unit, so a fraction the harvester left goes below 0.
#pragma once

#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
struct AnimController;
class Joystick;
class UiText;
}  // namespace pa

class playerFruit : public pa::Script {
public:
    static void bind(pa::ScriptBinder<playerFruit>& b);

    void onStart() override;
    void onPhysicsStep() override;
    void onFrame() override;
    void onContactBegin(pa::GameObject& other) override;
    void onContactEnd(pa::GameObject& other) override;

    void disableSellText();
    void saveApple();
    void payGround();
    void payEmploy();
    void repositionLeft();
    void repositionRight();
    void repositionUp();
    void repositionDown();
    // Shows the first `appleInPocket` of the pocket apples.
    void checkApple();

    // Pockets hold this many apples; each sells for kApplePrice.
    static constexpr int kPocketSize = 7;
    static constexpr int kApplePrice = 3;

    bool collided = false;
    float moveSpeed = 0.0f;
    float money = 0.0f;
    int appleInPocket = 0;
    int treeCount = 0;
    // a, a2 ... a7: the pocket display.
    pa::Ref<pa::GameObject> a[kPocketSize];
    // tree2 ... tree5 and ground2 ... ground5: each buyable plot's tree and its sale plot.
    pa::Ref<pa::GameObject> plotTrees[4];
    pa::Ref<pa::GameObject> plotGrounds[4];
    pa::Ref<pa::GameObject> sellTextObj;
    pa::Ref<pa::GameObject> curGround;
    pa::Ref<pa::UiText> moneyText;
    pa::Ref<pa::UiText> appleText;
    // Shown while the pocket holds all it can.
    pa::Ref<pa::GameObject> pocketFull;
    pa::Ref<pa::UiText> sellText;
    const pa::AnimController* animWalk = nullptr;
    const pa::AnimController* animIdle = nullptr;
    pa::Ref<pa::Joystick> joystick;
    pa::Vec3 desiredPos{0.0f};

private:
    void sellPocket();
    void bounce(pa::Vec3 away);
    void restoreOwnedPlots();
    void offerNextPlot();
};
