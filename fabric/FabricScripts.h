// The fabric cutting game's scripts, registered by class name.
#pragma once

namespace pa {
class ScriptRegistry;
}

namespace fabric {

void registerFabricScripts(pa::ScriptRegistry& registry);

}  // namespace fabric
