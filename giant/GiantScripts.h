// The giant fight's scripts, registered by class name.
#pragma once

namespace pa {
class ScriptRegistry;
}

namespace giant {

void registerGiantScripts(pa::ScriptRegistry& registry);

}  // namespace giant
