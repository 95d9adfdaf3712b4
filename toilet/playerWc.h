// The toilet: steered by the joystick within its lane, it drives along its own down axis
// after `begin`. "bad" pickups add a dirt spot and "good" ones clean one off; the spots
// show on the toilet, and a clean toilet gleams. The finish wins the level with the dirt
// left as the score. There is no way to lose.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"
#include "toilet/ToiletRules.h"

namespace pa {
class Joystick;
class UiText;
}  // namespace pa

class playerWc : public pa::Script {
public:
    static void bind(pa::ScriptBinder<playerWc>& b);

    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onContactBegin(pa::GameObject& other) override;

    // Begin button: the drive starts; the button goes.
    void begin();
    // On the finish screen: the next toilet scene, chosen from the level played.
    void next();
    // Shows the first `crapCount` dirt spots and hides the rest; the gleam at 0. A count
    // outside [0, 12] changes nothing.
    void checkCrap();

    // Declared in the order they are bound.
    bool began = false;
    // Stops the steering and the drive; set only by scene data.
    bool done = false;
    // The level counter as the scene started.
    int level = 0;
    // Dirt spots on the toilet: 8 at the start, kept in [0, 12] from one frame to the next.
    int crapCount = 0;
    pa::Ref<pa::GameObject> beginButton;
    pa::Ref<pa::GameObject> finishButton;
    pa::Ref<pa::UiText> resultText;
    pa::Ref<pa::GameObject> finishPar;
    // The dirt spots in the order they appear: dirt, then crap, crap2 ... crap11.
    pa::Ref<pa::GameObject> dirt;
    pa::Ref<pa::GameObject> crap[toilet::kDirtSpots - 1];
    pa::Ref<pa::GameObject> gleamPar;
    pa::Ref<pa::Joystick> joystick;
    // This frame's joystick step, world units.
    pa::Vec3 desiredPos{0.0f};

private:
    void reachFinish();
};
