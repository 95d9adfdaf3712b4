#pragma once

namespace pa {
class ScriptRegistry;
}

namespace shell {

// Registers the game shell's scripts (the boot scene's `skip`).
void registerShellScripts(pa::ScriptRegistry& registry);

}  // namespace shell
