// The scripts of the case run and opening, registered by class name.
#pragma once

namespace pa {
class ScriptRegistry;
}

namespace cases {

void registerCasesScripts(pa::ScriptRegistry& registry);

}  // namespace cases
