// The hourglass race's scripts, registered by class name.
#pragma once

namespace pa {
class ScriptRegistry;
}

namespace hourglass {

void registerHourglassScripts(pa::ScriptRegistry& registry);

}  // namespace hourglass
