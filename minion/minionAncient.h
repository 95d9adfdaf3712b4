// A side's ancient: its health, lowered by the other side's minions, shown on a ten-step
// health bar. Holding "space" sets every ancient to half health each frame. At 0 it stays
// where it is; the player's checks end the level.
#pragma once

#include "minion/MinionRules.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
struct Sprite;
class UiImage;
}  // namespace pa

class minionAncient : public pa::Script {
public:
    static void bind(pa::ScriptBinder<minionAncient>& b);

    void onFrame() override;

    float hp = minion::kFullHealth;
    // The health bar picture, showing hpEmpty at 0 or below and hp1 ... hp10 (the fullest)
    // by steps of 10.
    pa::Ref<pa::UiImage> hpBar;
    const pa::Sprite* hpEmpty = nullptr;
    const pa::Sprite* hpSteps[10] = {};
};
