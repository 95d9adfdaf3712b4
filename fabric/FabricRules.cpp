/*
 * Looks up a scene's winning count by its name and holds the table from which the following scene
 * is chosen.
 */
#include "fabric/FabricRules.h"

namespace fabric {

namespace {

struct SceneGoal {
    std::string_view scene;
    int mustCuts;
};

constexpr SceneGoal kGoals[] = {{"fabric0", 82}, {"fabric1", 90}, {"fabric2", 105}};

}  // namespace

std::optional<int> goalOf(std::string_view sceneName) {
    for (const SceneGoal& g : kGoals)
        if (g.scene == sceneName) return g.mustCuts;
    return std::nullopt;
}

// A scene missing from the table has no goal, so the result is false for any count; in "fabric1"
// 89 fails and 90 wins.
bool goalReached(std::string_view sceneName, int mustCount) {
    const std::optional<int> goal = goalOf(sceneName);
    return goal && mustCount >= *goal;
}

const shell::NextSceneTable& nextScenes() {
    static const shell::NextSceneTable table{{"fabric1", "fabric2"},
                                             {"fabric0", "fabric1", "fabric2"}};
    return table;
}

}  // namespace fabric
