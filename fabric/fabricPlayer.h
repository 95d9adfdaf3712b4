// The cutter and the hub of fabric cutting: the keys "w", "a", "s", "d" or the four
// direction buttons move it over the fabric from the first frame (there is no begin
// button). Every fabric part it touches drops away and is counted a second later by its
// fabricFall: good parts as wrong cuts, must-cut parts towards the scene's goal. Ten wrong
// cuts lose the level; the goal wins it, once. The cutter never leaves the fabric's box
// (the parts' positions and one part's pitch round them), so it stays on screen; the
// scenes start it on that margin, just below the piece, touching nothing.
//
// The direction pad is four hold buttons (a press calls `callUp` and the like, its end
// `callCancel`). Each fabric piece is a one-part-wide red seam loop (must-cut) round blue
// cloth (good), inside a margin of offcut parts (neither flag) that drop without counting,
// so straying outward is free and inward costs a wrong cut. Parts sit 0.3 apart with
// 0.26-wide triggers and the cutter's trigger is 0.06 wide, so the cutter may drift 0.14
// off the seam's middle; each seam holds four or five parts more than its goal. The
// fabric's box is what keeps a held key from taking the cutter off the screen. A
// frame that reaches ten wrong cuts and the goal together runs the loss and then the win:
// the win is recorded and only the win panel stays shown. A good part touched flashes red
// and buzzes at the cutter at once (`wrongCutEffect`, shown afresh), since the counters
// follow a second later.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
class UiText;
}

class fabricPlayer : public pa::Script {
public:
    static void bind(pa::ScriptBinder<fabricPlayer>& b);

    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onContactBegin(pa::GameObject& other) override;

    // Direction buttons, on press: that direction is held.
    void callUp();
    void callDown();
    void callLeft();
    void callRight();
    // Any direction button, on release: no direction is held.
    void callCancel();
    // On the fail panel: the same scene again.
    void restart();
    // On the win panel: the next fabric scene, chosen from the level played.
    void next();

    // Declared in the order they are bound.
    // Good parts cut so far (wrong cuts), raised by fabricFall.
    int goodCount = 0;
    // Must-cut parts cut so far, raised by fabricFall; also the score.
    int mustCount = 0;
    pa::Ref<pa::UiText> goodText;
    pa::Ref<pa::UiText> mustText;
    pa::Ref<pa::UiText> levelText;
    // The scene's goal of must-cut parts, on screen.
    pa::Ref<pa::UiText> goalText;
    // The in-game interface (counters, direction buttons), hidden when the level ends.
    pa::Ref<pa::GameObject> defCanvas;
    pa::Ref<pa::GameObject> failCanvas;
    pa::Ref<pa::GameObject> winCanvas;
    pa::Ref<pa::UiText> resultText;
    pa::Ref<pa::GameObject> winParticle;
    // Direction buttons held; each adds to the matching key.
    bool goUp = false;
    bool goDown = false;
    bool goRight = false;
    bool goLeft = false;
    // The level is won: the win is recorded once.
    bool done = false;
    // Scene-set, optional: shown afresh (its burst and sound play again) at the cutter the
    // moment it touches a good part, a second before the wrong cut is counted.
    pa::Ref<pa::GameObject> wrongCutEffect;

private:
    // The level counter as the scene started.
    int level = 0;
    // Where the cutter may go (world x and z): the fabric's box, found at start. Without
    // fabric parts it goes anywhere.
    bool bounded = false;
    pa::Vec3 boundMin{0.0f};
    pa::Vec3 boundMax{0.0f};

    void findBounds();
    void keepInBounds();
    void loseLevel();
    void winLevel();
};
