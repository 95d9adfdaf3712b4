/*
 * Adds the `skip` class to the caller's registry under that name.
 */
#include "shell/ShellScripts.h"

#include "platform/core/ScriptRegistry.h"
#include "shell/skip.h"

namespace shell {

void registerShellScripts(pa::ScriptRegistry& registry) {
    registry.add<skip>("skip");
}

}  // namespace shell
