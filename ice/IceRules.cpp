/*
 * Chooses the finish praise by testing upper bounds in rising order, and holds the table of
 * follow-up scenes.
 */
#include "ice/IceRules.h"

namespace ice {

std::string praise(int count) {
    if (count <= 2) return "Not bad!";
    if (count <= 5) return "Good!";
    if (count <= 8) return "Nicely done!!";
    return "Very nice!!!";
}

const shell::NextSceneTable& nextScenes() {
    static const shell::NextSceneTable table{{"ice1", "ice2", "ice2"}, {"ice1", "ice2"}};
    return table;
}

}  // namespace ice
