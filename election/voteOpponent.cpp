#include "election/voteOpponent.h"

#include <string>

#include "election/ElectionTags.h"
#include "election/playerVote.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/render/RenderAssets.h"
#include "shell/Animation.h"

namespace {

// World x of the three lanes of the opponent's track, by lane number.
constexpr float kLaneX[] = {-8.0f, -7.0f, -5.4f};
constexpr int kLanes = 3;
// Where the opponent stands for the result.
constexpr float kResultX = -6.0f;
// The first hop comes 0.75 s into the race, then one every 0.85 s.
constexpr float kFirstHop = 0.75f;
constexpr float kHopEvery = 0.85f;
// Percentage points gained every 1.25 s from 1 s into the race, and per bad box.
constexpr float kSteadyGain = 1.75f;
constexpr float kGainFirst = 1.0f;
constexpr float kGainEvery = 1.25f;
constexpr float kBadBoxGain = 1.0f;
// The same run as the player's, along its own forward axis, units per second.
constexpr float kRunSpeed = 8.15f;

}  // namespace

void voteOpponent::bind(pa::ScriptBinder<voteOpponent>& b) {
    b.field("player", &voteOpponent::player);
    b.field("r", &voteOpponent::r);
    b.field("f", &voteOpponent::f);
    b.field("animDance", &voteOpponent::animDance);
    b.field("animLost", &voteOpponent::animLost);
    b.method("begin", &voteOpponent::begin);
    b.method("won", &voteOpponent::won);
    b.method("lost", &voteOpponent::lost);
    b.method("move", &voteOpponent::move);
    b.method("gainVote", &voteOpponent::gainVote);
}

void voteOpponent::onStart() {
    player = services().findWithTag(election::tags::kPlayer);
    r = services().random().range(0, kLanes);
    f = kFirstHop;
}

void voteOpponent::onFrame() {
    const playerVote* p = candidate();
    if (p && p->done) {
        cancelInvoke(&voteOpponent::move);
        cancelInvoke(&voteOpponent::gainVote);
    }
}

void voteOpponent::onPhysicsStep() {
    const playerVote* p = candidate();
    if (p && p->began && !p->done)
        object().translate({0.0f, 0.0f, kRunSpeed * frameTime()}, pa::Space::Self);
}

void voteOpponent::onContactBegin(pa::GameObject& other) {
    // A copy: the branches below hide the object.
    const std::string tag = other.tag();
    // A vote box the opponent meets is only taken away; a bad box counts for it.
    if (tag == election::tags::kVoteBox) other.hide();
    if (tag == election::tags::kBadBox) {
        other.hide();
        if (playerVote* p = candidate()) p->opponentVotes += kBadBoxGain;
    }
}

void voteOpponent::begin() {
    invoke(&voteOpponent::move, f);
    invokeRepeating(&voteOpponent::gainVote, kGainFirst, kGainEvery);
}

void voteOpponent::won() {
    standForResult(animDance);
}

void voteOpponent::lost() {
    standForResult(animLost);
}

void voteOpponent::move() {
    // A lane number set from outside the three lanes leaves the opponent where it is.
    if (r >= 0 && r < kLanes) {
        const pa::Vec3 p = object().position();
        object().setPosition({kLaneX[r], p.y, p.z});
    }
    r = services().random().range(0, kLanes);
    f = kHopEvery;
    invoke(&voteOpponent::move, kHopEvery);
}

void voteOpponent::gainVote() {
    if (playerVote* p = candidate()) p->opponentVotes += kSteadyGain;
}

playerVote* voteOpponent::candidate() const {
    return player ? player->script<playerVote>() : nullptr;
}

void voteOpponent::standForResult(const pa::AnimController* anim) {
    shell::playAnimation(object(), anim);
    const pa::Vec3 p = object().position();
    object().setPosition({kResultX, p.y, p.z});
}
