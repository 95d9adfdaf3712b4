// The runner of the case level and the hub of its first half: steers with the joystick,
// runs forward after `begin`, collects coins and loses money to bad coins, and at the
// finish buys up to four containers for the opening reel (skinParent), which later reads
// `caseCount` and `level` from here.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
class Joystick;
class UiText;
}  // namespace pa

class csPlayer : public pa::Script {
public:
    static void bind(pa::ScriptBinder<csPlayer>& b);

    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onContactBegin(pa::GameObject& other) override;

    void begin();
    void next();

    // Money that buys one container; `caseCount` is money over this, at most 4.
    static constexpr float kCasePrice = 2.5f;
    static constexpr int kMaxCases = 4;
    static constexpr float kCoinValue = 0.5f;
    static constexpr float kBadCoinCost = 0.75f;

    // Declared in the order they are bound: the run state, the money, the scene's
    // references, then this frame's stick step.
    bool began = false;
    bool done = false;
    int caseCount = 0;
    int level = 0;

private:
    float money = 0.0f;

public:
    // case1 ... case4: the container icons, also hidden one per prize by the reel.
    pa::Ref<pa::GameObject> caseIcon[kMaxCases];
    pa::Ref<pa::GameObject> beginButton;
    pa::Ref<pa::GameObject> winButton;
    pa::Ref<pa::UiText> levelText;
    pa::Ref<pa::UiText> moneyText;
    pa::Ref<pa::UiText> moneyInfoText;
    pa::Ref<pa::UiText> caseInfoText;
    pa::Ref<pa::GameObject> cam1;
    pa::Ref<pa::GameObject> cam2;
    pa::Ref<pa::GameObject> moneyTextObj;
    pa::Ref<pa::GameObject> skinParent;
    pa::Ref<pa::Joystick> joystick;

private:
    pa::Vec3 desiredPos{0.0f};

    void setupCases();
    void reachFinish();
};
