// The election's scripts, registered by class name.
#pragma once

namespace pa {
class ScriptRegistry;
}
namespace shell {
struct NextSceneTable;
}

namespace election {

void registerElectionScripts(pa::ScriptRegistry& registry);

// Which scene `next` loads after a level: level 1 plays on in "vote2", 2 in "vote", 3 in
// "vote2", later levels pick either.
const shell::NextSceneTable& nextScenes();

}  // namespace election
