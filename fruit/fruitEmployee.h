// A hired picker, walked by its navigation agent. Every second it re-plans: with three
// apples it heads for the sale zone, otherwise for an apple near where it stands. It picks
// apples by touching them and sells them by touching the sale zone, straight into the
// farmer's wallet.
#pragma once

#include <vector>

#include "platform/core/RefList.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
struct AnimController;
class UiText;
}  // namespace pa

class fruitEmployee : public pa::Script {
public:
    static void bind(pa::ScriptBinder<fruitEmployee>& b);
    ~fruitEmployee() override;

    void onStart() override;
    void onFrame() override;
    void onContactBegin(pa::GameObject& other) override;

    void getTarget();
    void checkTarget();
    void begin();
    void beginSell();
    void disableSellText();
    // Shows the first `appleCount` of the carried apples.
    void checkApple();

    static constexpr int kCapacity = 3;
    // Apples farther than this squared distance from the picker are not considered.
    static constexpr float kPickRangeSquared = 500.0f;

    int appleCount = 0;
    // a, a2, a3: the carried display.
    pa::Ref<pa::GameObject> a[kCapacity];
    const pa::AnimController* animWalk = nullptr;
    const pa::AnimController* animIdle = nullptr;
    // The apples found at the last re-plan, in search order; begin() picks among them.
    // Pickers re-planning in one frame share one list.
    pa::RefList targets;
    pa::Ref<pa::GameObject> closest;
    pa::Ref<pa::GameObject> player;
    pa::Ref<pa::GameObject> sell;
    pa::Ref<pa::GameObject> sellTextObj;
    pa::Ref<pa::UiText> sellText;
    pa::Vec3 pos{0.0f};
};
