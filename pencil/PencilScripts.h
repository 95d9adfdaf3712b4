// The pencil game's scripts, registered by class name.
#pragma once

namespace pa {
class ScriptRegistry;
}

namespace pencil {

void registerPencilScripts(pa::ScriptRegistry& registry);

}  // namespace pencil
