// The minion battle's scripts, registered by class name. The egg spawners carry the
// hourglass race's `eggSpawn`, which that game registers.
#pragma once

namespace pa {
class ScriptRegistry;
}

namespace minion {

void registerMinionScripts(pa::ScriptRegistry& registry);

}  // namespace minion
