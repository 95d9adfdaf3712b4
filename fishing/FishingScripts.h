// The fishing scripts, registered by class name.
#pragma once

namespace pa {
class ScriptRegistry;
}

namespace fishing {

void registerFishingScripts(pa::ScriptRegistry& registry);

}  // namespace fishing
