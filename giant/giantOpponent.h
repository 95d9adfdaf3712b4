// An opponent of a fight zone: waits until its zone sends it, then walks on the
// navigation mesh to where the giant stood at that moment. Touching the giant costs it
// health; at none left it bursts and is gone.
#pragma once

#include "giant/GiantRules.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
struct AnimController;
class NavAgent;
class Template;
}  // namespace pa

class giantOpponent : public pa::Script {
public:
    static void bind(pa::ScriptBinder<giantOpponent>& b);

    void onStart() override;
    void onFrame() override;
    void onContactBegin(pa::GameObject& other) override;

    // Sent into the fight: the agent walks to the giant's position of this moment, which
    // is not followed afterwards.
    void attack();

    pa::Ref<pa::GameObject> player;
    // The burst left behind when the opponent dies.
    const pa::Template* destroyPar = nullptr;
    const pa::AnimController* animPunch = nullptr;
    // Lowered by the giant during contact.
    float hp = giant::kFullHealth;

private:
    // The navigation agent on the opponent's own object.
    pa::NavAgent* agent() const;
};
