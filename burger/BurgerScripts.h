// The burger run's scripts, registered by class name.
#pragma once

namespace pa {
class ScriptRegistry;
}

namespace burger {

void registerBurgerScripts(pa::ScriptRegistry& registry);

}  // namespace burger
