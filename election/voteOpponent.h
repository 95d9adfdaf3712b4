// The computer opponent: after `begin` it runs beside the player on its own track, hops
// to a random one of three lanes every 0.85 s and gains votes steadily; vote boxes it
// meets are only taken away, bad boxes give it a point. Its votes live in the player's
// playerVote (`opponentVotes`), which also tells it when the election is decided.
#pragma once

#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
struct AnimController;
}

class playerVote;

class voteOpponent : public pa::Script {
public:
    static void bind(pa::ScriptBinder<voteOpponent>& b);

    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onContactBegin(pa::GameObject& other) override;

    // Called by playerVote: the race starts; the election is won or lost by the opponent.
    void begin();
    void won();
    void lost();
    // The next lane hop (a delayed call) and the steady gain (a repeating call).
    void move();
    void gainVote();

    // The candidate tagged "Player", found at start.
    pa::Ref<pa::GameObject> player;
    // The lane of the next hop: 0, 1 or 2.
    int r = 0;
    // Seconds until the next hop is asked for.
    float f = 0.0f;
    const pa::AnimController* animDance = nullptr;
    const pa::AnimController* animLost = nullptr;

private:
    // The player's script, or nullptr when the scene has no candidate.
    playerVote* candidate() const;
    // Both sides stand on the same x at the result.
    void standForResult(const pa::AnimController* anim);
};
