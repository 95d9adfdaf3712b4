/*
 * Registers the two candidates' scripts by name.
 */
#include "election/ElectionScripts.h"

#include "election/playerVote.h"
#include "election/voteOpponent.h"
#include "platform/core/ScriptRegistry.h"

namespace election {

void registerElectionScripts(pa::ScriptRegistry& registry) {
    registry.add<playerVote>("playerVote");
    // `playerVote` looks this script up on `opponent` to start and end its race.
    registry.add<voteOpponent>("voteOpponent");
}

}  // namespace election
