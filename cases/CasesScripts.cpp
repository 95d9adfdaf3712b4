/*
 * Registers the six scripts of the case level. Each name is a string separate from the type, so
 * renaming a class does not change the name it is registered under.
 */
#include "cases/CasesScripts.h"

#include "cases/coinRotate.h"
#include "cases/csLittleImage.h"
#include "cases/csPlayer.h"
#include "cases/csSkinMove.h"
#include "cases/skinParent.h"
#include "cases/skinShower.h"
#include "platform/core/ScriptRegistry.h"

namespace cases {

void registerCasesScripts(pa::ScriptRegistry& registry) {
    registry.add<csPlayer>("csPlayer");
    registry.add<coinRotate>("coinRotate");
    registry.add<skinParent>("skinParent");
    registry.add<csSkinMove>("csSkinMove");
    registry.add<skinShower>("skinShower");
    registry.add<csLittleImage>("csLittleImage");
}

}  // namespace cases
