// The flower garden's scripts, registered by class name.
#pragma once

namespace pa {
class ScriptRegistry;
}

namespace flower {

void registerFlowerScripts(pa::ScriptRegistry& registry);

}  // namespace flower
