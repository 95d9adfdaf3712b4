/*
 * Maps a mini-game and level to the scene to start, and a scene back to its game.
 */
#include "app/GameIndex.h"

#include <algorithm>

#include "shell/LevelFlow.h"

namespace app {

std::string entryScene(const MiniGame& game, int level, pa::Random& random) {
    if (game.nextScenes == nullptr || level <= 1) return game.firstScene;
    // Asks what follows the level before: entering at level 5 looks up the scene after level 4.
    std::string scene = shell::nextScene(random, level - 1, *game.nextScenes);
    return scene.empty() ? game.firstScene : scene;
}

const MiniGame* gameOfScene(const std::vector<MiniGame>& games, const std::string& scene) {
    auto listed = [&](const std::vector<std::string>& names) {
        return std::find(names.begin(), names.end(), scene) != names.end();
    };
    // The result points into `games`, so it lasts only while that vector is unchanged.
    for (const MiniGame& g : games) {
        if (g.firstScene == scene) return &g;
        if (g.nextScenes && (listed(g.nextScenes->fixed) || listed(g.nextScenes->pool))) return &g;
    }
    return nullptr;
}

}  // namespace app
