// The pencil and the hub of its game: it rides a carrier (pencilParent) and the joystick
// steers it within its lane. Every paper tile it touches turns black and goes, and costs
// it a size step; pens lengthen it, bad pens and obstacles shorten it a lot, and the size
// sets its scale. Before the finish a size out of range (used up, or past the largest)
// fails the level; past the finish the pencil draws on until it is used up, which wins.
// The size at the end is the score.
//
// A level ends once: a second tile, pen or block in the same physics step (or after the
// end) still changes the size but sends no second result, so a fail cannot be followed by a
// win in the same step. The camera and the win burst hang on the carrier, not on the pencil,
// whose scale changes with every size step; the camera follows the pencil's z (shell's
// followTarget), so a pencil held back by the stick does not drop out of the picture behind
// the carrier. The win screen's button calls `next`, the fail screen's `restart`.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
class Joystick;
class UiText;
struct Material;
}  // namespace pa

class playerPencil : public pa::Script {
public:
    static void bind(pa::ScriptBinder<playerPencil>& b);

    void onStart() override;
    void onFrame() override;
    void onContactBegin(pa::GameObject& other) override;

    // Begin button: the carrier starts to drive; the button goes.
    void begin();
    // On the win screen: the next course, chosen from the level played.
    void next();
    // On the fail screen: the same course again.
    void restart();
    // Sets the scale from the size step, or ends the level when the size is out of range;
    // called after every change of `size`.
    void resize();

    // Declared in the order they are bound.
    bool began = false;
    // The level is won: the steering and the carrier stop.
    bool done = false;
    // Past the finish: a size out of range now wins instead of failing.
    bool finished = false;
    // The level counter as the scene started.
    int level = 0;
    // The size step; the score at the end.
    int size = 0;
    pa::Ref<pa::GameObject> beginButton;
    pa::Ref<pa::GameObject> failButton;
    // The lose panel's title and line: why the level was lost.
    pa::Ref<pa::UiText> lossTitle;
    pa::Ref<pa::UiText> lossText;
    pa::Ref<pa::GameObject> winButton;
    pa::Ref<pa::UiText> resultText;
    pa::Ref<pa::GameObject> winPar;
    // The pencil's two halves, hidden at a fail.
    pa::Ref<pa::GameObject> part1;
    pa::Ref<pa::GameObject> part2;
    pa::Ref<pa::UiText> levelText;
    // The size on screen, with its limit.
    pa::Ref<pa::UiText> sizeText;
    // What a tile turns to when drawn on.
    const pa::Material* matBlack = nullptr;
    pa::Ref<pa::Joystick> joystick;
    // This frame's joystick step, world units.
    pa::Vec3 desiredPos{0.0f};

private:
    // The level has ended, won or failed. A level ends once: a second contact in the same
    // physics step, or one after the end, changes the size but sends no second result.
    bool ended_ = false;

    void drawOn(pa::GameObject& tile);
    void changeSize(int step);
    void win();
    void fail();
};
