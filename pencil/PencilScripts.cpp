/*
 * Ties each pencil script class to the name it is registered under; a new script needs its own
 * line here.
 */
#include "pencil/PencilScripts.h"

#include "pencil/paperObj.h"
#include "pencil/pencilParent.h"
#include "pencil/playerPencil.h"
#include "platform/core/ScriptRegistry.h"

namespace pencil {

void registerPencilScripts(pa::ScriptRegistry& registry) {
    registry.add<playerPencil>("playerPencil");
    registry.add<pencilParent>("pencilParent");
    registry.add<paperObj>("paperObj");
}

}  // namespace pencil
