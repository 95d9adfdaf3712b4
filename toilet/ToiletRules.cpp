/*
 * Holds the next-scene table, built once on the first call.
 */
#include "toilet/ToiletRules.h"

namespace toilet {

const shell::NextSceneTable& nextScenes() {
    static const shell::NextSceneTable table{{"wc2", "wc"}, {"wc", "wc2"}};
    return table;
}

}  // namespace toilet
