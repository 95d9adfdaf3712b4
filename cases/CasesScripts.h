// The scripts of the case run and opening, registered by class name.
#pragma once

namespace pa {
class ScriptRegistry;
}
namespace shell {
struct NextSceneTable;
}

namespace cases {

void registerCasesScripts(pa::ScriptRegistry& registry);

// Which scene `next` loads after a level: level 1 plays on in "cs2", level 2 in "cs",
// later levels pick either.
const shell::NextSceneTable& nextScenes();

}  // namespace cases
