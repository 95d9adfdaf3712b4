// What the two sides' lane units (`minionOfOurs`, `minionOfEnemy`) share. A unit walks
// with its navigation agent toward the other side's ancient, or toward a foe in range
// while the other side has any minion on the field; it re-targets every frame while it
// walks with no contact counted. A contact with the ancient or a foe stops it and starts
// a check every 0.25 s; every physics step of contact takes health from what it touches.
// At 0 health it bursts and is hidden. The side's table (MinionRules.h) holds the few
// points in which the twins differ.
#pragma once

#include <vector>

#include "minion/MinionRules.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
struct AnimController;
class NavAgent;
class Template;
}  // namespace pa

class MinionUnit : public pa::Script {
public:
    explicit MinionUnit(const minion::UnitSide& side) : side_(side) {}

    // Registers the shared fields and methods under the unit class `T`.
    template <class T>
    static void bindUnit(pa::ScriptBinder<T>& b) {
        b.template field<const pa::Template*>("destroyPar", &T::destroyPar);
        b.template field<std::vector<pa::Ref<pa::GameObject>>>("targets", &T::targets);
        b.template field<pa::Ref<pa::GameObject>>("closest", &T::closest);
        b.template field<pa::Ref<pa::GameObject>>("testMinion", &T::testMinion);
        b.template field<pa::Ref<pa::GameObject>>("ancient", &T::ancient);
        b.template field<float>("hp", &T::hp);
        b.template field<pa::Vec3>("pos", &T::pos);
        b.template field<const pa::AnimController*>("animWalk", &T::animWalk);
        b.template field<const pa::AnimController*>("animPunch", &T::animPunch);
        b.template field<int>("collideCount", &T::collideCount);
        b.method("getTarget", &T::getTarget);
        b.method("getTargetAncient", &T::getTargetAncient);
        b.method("getTargetEnemy", &T::getTargetEnemy);
        b.method("selectEnemyTarget", &T::selectEnemyTarget);
        b.method("checkAtAncient", &T::checkAtAncient);
        b.method("checkAtEnemy", &T::checkAtEnemy);
    }

    void onStart() override;
    void onFrame() override;
    void onContactBegin(pa::GameObject& other) override;
    void onContactStay(pa::GameObject& other) override;
    void onContactEnd(pa::GameObject& other) override;

    // The walk: to the ancient with no foe on the field, else to the last foe in range.
    void getTarget();
    // At the ancient: leaves to chase a foe once the other side has one on the field.
    void getTargetAncient();
    // In a fight: chases another foe, or walks back to the ancient when none is left.
    void getTargetEnemy();
    // Walks to the last foe in range, keeping its pose.
    void selectEnemyTarget();
    // The repeating checks "checkAtAncient" and "checkAtEnemy".
    void checkAtAncient();
    void checkAtEnemy();

    const pa::Template* destroyPar = nullptr;
    // The foes found by the last search, in the scene's search order.
    std::vector<pa::Ref<pa::GameObject>> targets;
    // The foe walked to; kept until a search finds another in range.
    pa::Ref<pa::GameObject> closest;
    // One foe on the field, looked up every frame; none when the other side has none.
    pa::Ref<pa::GameObject> testMinion;
    // The other side's ancient, found by its tag on start.
    pa::Ref<pa::GameObject> ancient;
    float hp = minion::kFullHealth;
    // Where the unit stood at the last targeting step.
    pa::Vec3 pos{0.0f};
    const pa::AnimController* animWalk = nullptr;
    const pa::AnimController* animPunch = nullptr;
    // Contacts counted; the every-frame re-targeting runs only while it is 0.
    int collideCount = 0;

private:
    pa::NavAgent* agent() const;
    void searchFoes();
    void walkToClosest();
    void startFight(void (MinionUnit::*check)());

    const minion::UnitSide& side_;
};
