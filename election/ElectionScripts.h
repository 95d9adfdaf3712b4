// The election's scripts, registered by class name.
#pragma once

namespace pa {
class ScriptRegistry;
}

namespace election {

void registerElectionScripts(pa::ScriptRegistry& registry);

}  // namespace election
