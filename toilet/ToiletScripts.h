// The toilet cleaning game's scripts, registered by class name.
#pragma once

namespace pa {
class ScriptRegistry;
}

namespace toilet {

void registerToiletScripts(pa::ScriptRegistry& registry);

}  // namespace toilet
