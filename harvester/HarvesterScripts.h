// The scripts of the harvester and its crop field, registered by class name.
#pragma once

namespace pa {
class ScriptRegistry;
}

namespace harvester {

void registerHarvesterScripts(pa::ScriptRegistry& registry);

}  // namespace harvester
