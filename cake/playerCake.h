// The cake runner: steered by the joystick within its lane, it runs forward after `begin`.
// "good" pickups add a layer to the cake (up to ten shown), obstacles take two and stay;
// straws and kiwis decorate the highest shown of layers 10 to 7 in the slot of their
// running number for the level. The finish scores the layers, saves the next level and
// freezes the run.
//
// Each straw and kiwi slot of layers 7 to 10 is a child of its layer, so a layer an obstacle
// takes hides its decorations with it; their own flags stay set (decorations are never taken
// off) and they are back when the layer is. The camera rig is a separate object beside the
// runner: it drives at the run speed and never follows the stick. The camera on it keeps its
// start offset from the runner along z (shell's followTarget), so a runner pulled back by
// the stick stays in the picture.
#pragma once

#include <span>

#include "cake/CakeRules.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
class GameObject;
class Joystick;
class UiText;
}  // namespace pa

class playerCake : public pa::Script {
public:
    static void bind(pa::ScriptBinder<playerCake>& b);

    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onContactBegin(pa::GameObject& other) override;

    // Begin button: the forward run starts; the button goes.
    void begin();
    // Next button on the finish screen: the next cake track, chosen from the level played.
    void next();
    // The layers show `cakeCount` (a count outside 0 to 10 leaves them as they are).
    void checkCake();
    // The top decorated layer shows straw number `strawCount` (1 to 8).
    void checkStraw();
    // The top decorated layer shows kiwi number `kiwiCount` (1 to 4).
    void checkKiwi();

    // Declared in the order they are bound.
    bool began = false;
    // Stops steering, the run and the camera rig; set only by scene data.
    bool done = false;
    pa::Ref<pa::GameObject> beginButton;
    pa::Ref<pa::GameObject> finishButton;
    pa::Ref<pa::UiText> resultText;
    pa::Ref<pa::GameObject> finishPar;
    // cake (bottom), cake2 ... cake10 (top).
    pa::Ref<pa::GameObject> cake[cake::kLayers];
    // The decoration slots of layers 10 down to 7, straws before kiwis.
    pa::Ref<pa::GameObject> cake10straw[cake::kStrawSlots];
    pa::Ref<pa::GameObject> cake10kiwi[cake::kKiwiSlots];
    pa::Ref<pa::GameObject> cake9straw[cake::kStrawSlots];
    pa::Ref<pa::GameObject> cake9kiwi[cake::kKiwiSlots];
    pa::Ref<pa::GameObject> cake8straw[cake::kStrawSlots];
    pa::Ref<pa::GameObject> cake8kiwi[cake::kKiwiSlots];
    pa::Ref<pa::GameObject> cake7straw[cake::kStrawSlots];
    pa::Ref<pa::GameObject> cake7kiwi[cake::kKiwiSlots];
    // The level counter as the scene started.
    int level = 0;
    // Layers, the score; may dip below 0 for one frame after an obstacle.
    int cakeCount = 0;
    // Straws and kiwis taken this level, on any layer or none.
    int strawCount = 0;
    int kiwiCount = 0;
    pa::Ref<pa::Joystick> joystick;
    // This frame's joystick step, world units.
    pa::Vec3 desiredPos{0.0f};

private:
    // One layer's decoration slots.
    struct LayerSlots {
        std::span<const pa::Ref<pa::GameObject>> straws;
        std::span<const pa::Ref<pa::GameObject>> kiwis;
    };
    // The slots of the highest shown of layers 10 to 7; none when none of them shows.
    LayerSlots topDecorated() const;
    // Shows slot number `n` (1 for the first) of `slots`, when there is one.
    static void decorate(std::span<const pa::Ref<pa::GameObject>> slots, int n);
    void reachFinish();
};
