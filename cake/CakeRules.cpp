/*
 * Builds the scene table once, on the first call, and shares it.
 */
#include "cake/CakeRules.h"

namespace cake {

const shell::NextSceneTable& nextScenes() {
    static const shell::NextSceneTable table{{"cake2", "cake"}, {"cake", "cake2"}};
    return table;
}

}  // namespace cake
