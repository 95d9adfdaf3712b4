#pragma once

namespace pa {
class ScriptRegistry;
}

namespace ice {

// Adds the ice run's scripts to `registry`.
void registerIceScripts(pa::ScriptRegistry& registry);

}  // namespace ice
