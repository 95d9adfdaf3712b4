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
    static constexpr float kSteerSpeed = 11.0f;
    static constexpr float kRunSpeed = 9.2f;
    static constexpr float kLaneHalfWidth = 1.75f;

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
    pa::GameObject* caseIcon[kMaxCases] = {};
    pa::GameObject* beginButton = nullptr;
    pa::GameObject* winButton = nullptr;
    pa::UiText* levelText = nullptr;
    pa::UiText* moneyText = nullptr;
    pa::UiText* moneyInfoText = nullptr;
    pa::UiText* caseInfoText = nullptr;
    pa::GameObject* cam1 = nullptr;
    pa::GameObject* cam2 = nullptr;
    pa::GameObject* moneyTextObj = nullptr;
    pa::GameObject* skinParent = nullptr;
    pa::Joystick* joystick = nullptr;

private:
    pa::Vec3 desiredPos{0.0f};

    void setupCases();
    void reachFinish();
};
