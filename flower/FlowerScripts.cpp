/*
 * Links the name "flowerPlayer" to its C++ type in the given registry.
 */
#include "flower/FlowerScripts.h"

#include "flower/flowerPlayer.h"
#include "platform/core/ScriptRegistry.h"

namespace flower {

void registerFlowerScripts(pa::ScriptRegistry& registry) {
    registry.add<flowerPlayer>("flowerPlayer");
}

}  // namespace flower
