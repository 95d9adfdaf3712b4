/*
 * Adds the shell's two scripts to the registry, each under its own class name.
 */
#include "shell/ShellScripts.h"

#include "platform/core/ScriptRegistry.h"
#include "shell/followTarget.h"
#include "shell/skip.h"

namespace shell {

void registerShellScripts(pa::ScriptRegistry& registry) {
    registry.add<followTarget>("followTarget");
    registry.add<skip>("skip");
}

}  // namespace shell
