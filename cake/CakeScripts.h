#pragma once

namespace pa {
class ScriptRegistry;
}

namespace cake {

// Adds the cake game's scripts to `registry`.
void registerCakeScripts(pa::ScriptRegistry& registry);

}  // namespace cake
