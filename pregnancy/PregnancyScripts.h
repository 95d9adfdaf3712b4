// The pregnancy run's scripts, registered by class name.
#pragma once

namespace pa {
class ScriptRegistry;
}

namespace pregnancy {

void registerPregnancyScripts(pa::ScriptRegistry& registry);

}  // namespace pregnancy
