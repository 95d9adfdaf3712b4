#include "election/playerVote.h"

#include <string>

#include "election/ElectionScripts.h"
#include "election/ElectionTags.h"
#include "election/voteOpponent.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/input/Keys.h"
#include "platform/render/RenderAssets.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiComponents.h"
#include "shell/Animation.h"
#include "shell/LevelFlow.h"
#include "shell/Runner.h"

namespace {

// Steering at 10 a second, the run at 8.15, the track 1.9 either side of x = 0.
constexpr shell::RunnerRules kRunner = shell::symmetricLane(10.0f, 8.15f, 1.9f);

// Percentage points per pickup and gate. The gates' messages promise 5 points either way;
// what they give is 7 and take is 9.
constexpr float kVoteBoxGain = 2.5f;
constexpr float kBadBoxLoss = 2.0f;
constexpr float kGoodGateGain = 7.0f;
constexpr float kBluffGateLoss = 9.0f;
// Seconds a gate message stays.
constexpr float kGateMessageTime = 1.75f;
// The banner first comes 3 s into the race, then is refreshed every second.
constexpr float kBannerFirst = 3.0f;
constexpr float kBannerEvery = 1.0f;

}  // namespace

const shell::NextSceneTable& election::nextScenes() {
    static const shell::NextSceneTable table{{"vote2", "vote", "vote2"}, {"vote", "vote2"}};
    return table;
}

void playerVote::bind(pa::ScriptBinder<playerVote>& b) {
    b.field("began", &playerVote::began);
    b.field("done", &playerVote::done);
    b.field("level", &playerVote::level);
    b.field("votes", &playerVote::votes);
    b.field("opponentVotes", &playerVote::opponentVotes);
    b.field("beginButton", &playerVote::beginButton);
    b.field("winButton", &playerVote::winButton);
    b.field("resultText", &playerVote::resultText);
    b.field("winPar", &playerVote::winPar);
    b.field("leadershipObj", &playerVote::leadershipObj);
    b.field("opponent", &playerVote::opponent);
    b.field("opponentCrown", &playerVote::opponentCrown);
    b.field("crown", &playerVote::crown);
    b.field("goodBadTextObj", &playerVote::goodBadTextObj);
    b.field("levelText", &playerVote::levelText);
    b.field("opponentText", &playerVote::opponentText);
    b.field("voteText", &playerVote::voteText);
    b.field("goodBadText", &playerVote::goodBadText);
    b.field("leadershipText", &playerVote::leadershipText);
    b.field("finalText", &playerVote::finalText);
    b.field("animWalk", &playerVote::animWalk);
    b.field("animDance", &playerVote::animDance);
    b.field("animLost", &playerVote::animLost);
    b.field("joystick", &playerVote::joystick);
    b.field("desiredPos", &playerVote::desiredPos);
    b.method("begin", &playerVote::begin);
    b.method("next", &playerVote::next);
    b.method("removeGBtext", &playerVote::removeGBtext);
    b.method("checkCrown", &playerVote::checkCrown);
}

void playerVote::onStart() {
    level = shell::startLevel(services());
    // The candidate already runs on the spot while waiting for `begin`.
    shell::playAnimation(object(), animWalk);
    pa::setText(goodBadText, "");
    pa::setText(finalText, "");
    pa::hideIf(leadershipObj);
}

void playerVote::onFrame() {
    desiredPos = shell::steerInLane(object(), joystick, kRunner, frameTime(), done);
    // A bad box or a bluff gate may take the share below 0 for the rest of a frame; the
    // player never sees it.
    if (votes < 0.0f) votes = 0.0f;
    shell::showLevel(levelText, level);
    pa::setText(voteText, "You have " + pa::formatNumber(votes) + "% of the votes");
    pa::setText(opponentText, "Opponent " + pa::formatNumber(opponentVotes) + "%");
    // A dance on the space key, at any time, racing or not.
    if (services().keys().pressed("space")) shell::playAnimation(object(), animDance);
}

void playerVote::onPhysicsStep() {
    shell::runForward(object(), kRunner, frameTime(), began, done);
}

void playerVote::onContactBegin(pa::GameObject& other) {
    // A copy: the branches below may hide the object, and each test stands on its own.
    const std::string tag = other.tag();
    if (tag == election::tags::kVoteBox) {
        other.hide();
        votes += kVoteBoxGain;
    }
    if (tag == election::tags::kBadBox) {
        other.hide();
        votes -= kBadBoxLoss;
    }
    // Gates stay up: only the message and the share change.
    if (tag == election::tags::kGood) passGate("+5% nice!!", kGoodGateGain);
    if (tag == election::tags::kBluff) passGate("-5% oh no!", -kBluffGateLoss);
    if (tag == election::tags::kFinish) reachFinish();
}

void playerVote::begin() {
    shell::beginRun(began, beginButton);
    invokeRepeating(&playerVote::checkCrown, kBannerFirst, kBannerEvery);
    if (opponent)
        if (auto* rival = opponent->script<voteOpponent>()) rival->begin();
}

void playerVote::next() {
    // By the level read at start: the election never changes the counter.
    shell::loadNext(services(), level, election::nextScenes());
}

void playerVote::removeGBtext() {
    pa::setText(goodBadText, "");
}

void playerVote::checkCrown() {
    pa::showIf(leadershipObj);
    // A tie crowns the player, as it wins at the finish.
    const bool leading = votes >= opponentVotes;
    if (leading) {
        pa::showIf(crown);
        pa::hideIf(opponentCrown);
        pa::setText(leadershipText, "You are leading the election!");
    } else {
        pa::hideIf(crown);
        pa::showIf(opponentCrown);
        pa::setText(leadershipText, "Your opponent is winning!");
    }
}

void playerVote::passGate(const char* message, float change) {
    pa::setText(goodBadText, message);
    invoke(&playerVote::removeGBtext, kGateMessageTime);
    votes += change;
}

void playerVote::reachFinish() {
    cancelInvoke(&playerVote::checkCrown);
    pa::hideIf(goodBadTextObj);
    pa::hideIf(leadershipObj);
    // A tie wins. The time scale stays 1 and the counter is not written either way.
    if (votes >= opponentVotes)
        winElection();
    else
        loseElection();
}

void playerVote::winElection() {
    done = true;
    if (opponent)
        if (auto* rival = opponent->script<voteOpponent>()) rival->lost();
    shell::playAnimation(object(), animDance);
    pa::showIf(winPar);
    pa::showIf(winButton);
    pa::setText(finalText, "You won the elections!!!");
    showShares();
    services().levelFinished(true, votes);
}

void playerVote::loseElection() {
    done = true;
    if (opponent)
        if (auto* rival = opponent->script<voteOpponent>()) rival->won();
    shell::playAnimation(object(), animLost);
    pa::showIf(winButton);
    pa::setText(finalText, "You lost the elections!");
    showShares();
    services().levelFinished(false, votes);
}

void playerVote::showShares() {
    pa::setText(resultText, "You " + pa::formatNumber(votes) + "%, opponent " +
                                pa::formatNumber(opponentVotes) + "%");
}
