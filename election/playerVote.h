// The player's candidate and the hub of the election: steered by the joystick within its
// track, it runs forward after `begin`. Vote boxes and good gates raise its share, bad
// boxes and bluff gates lower it; once a second a banner and a crown tell who leads; at
// the finish the larger share wins (a tie goes to the player). The election never moves
// the level counter, so playing it again keeps the level.
//
// The candidates' animators are on their bodies (shell/Animation.h). The camera stands
// between the two tracks and follows the candidate only along z (shell's followTarget), so
// both runners stay in the picture in every lane and the view does not slide as the player
// steers. A blue "YOU" over the candidate's head marks the player's runner. The opponent
// takes a lane number set from outside its three lanes as no hop.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
class Joystick;
class UiText;
struct AnimController;
}  // namespace pa

class playerVote : public pa::Script {
public:
    static void bind(pa::ScriptBinder<playerVote>& b);

    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onContactBegin(pa::GameObject& other) override;

    // Begin button: both candidates run, the banner and the opponent's timers start.
    void begin();
    // Next button on the result screen: the next vote scene, chosen from the level played.
    void next();
    // Clears the gate message (a delayed call after each gate).
    void removeGBtext();
    // The banner and the crowns for whoever leads now (a repeating call while racing).
    void checkCrown();

    // Declared in the order they are bound.
    bool began = false;
    // The election is decided: stops both runners and the steering.
    bool done = false;
    // The level counter as the scene started.
    int level = 0;
    // The player's share in per cent; may dip below 0 within a frame, never shown so.
    float votes = 0.0f;
    // The opponent's share in per cent, raised by voteOpponent.
    float opponentVotes = 0.0f;
    pa::Ref<pa::GameObject> beginButton;
    // The result screen with the next button, after a win and after a loss alike.
    pa::Ref<pa::GameObject> winButton;
    pa::Ref<pa::UiText> resultText;
    pa::Ref<pa::GameObject> winPar;
    pa::Ref<pa::GameObject> leadershipObj;
    // Carries voteOpponent.
    pa::Ref<pa::GameObject> opponent;
    pa::Ref<pa::GameObject> opponentCrown;
    pa::Ref<pa::GameObject> crown;
    pa::Ref<pa::GameObject> goodBadTextObj;
    pa::Ref<pa::UiText> levelText;
    // The opponent's share on screen.
    pa::Ref<pa::UiText> opponentText;
    pa::Ref<pa::UiText> voteText;
    pa::Ref<pa::UiText> goodBadText;
    pa::Ref<pa::UiText> leadershipText;
    pa::Ref<pa::UiText> finalText;
    const pa::AnimController* animWalk = nullptr;
    const pa::AnimController* animDance = nullptr;
    const pa::AnimController* animLost = nullptr;
    pa::Ref<pa::Joystick> joystick;

private:
    // This frame's joystick step, world units.
    pa::Vec3 desiredPos{0.0f};

    // A gate's message for a while, and its change to the share.
    void passGate(const char* message, float change);
    void reachFinish();
    void winElection();
    void loseElection();
    // The final shares on the end panel.
    void showShares();
};
