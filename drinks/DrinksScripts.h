#pragma once

namespace pa {
class ScriptRegistry;
}

namespace drinks {

// Adds the drinks game's scripts to `registry`.
void registerDrinksScripts(pa::ScriptRegistry& registry);

}  // namespace drinks
