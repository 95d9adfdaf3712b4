// The index of the mini-games: every script type of the game, and where each mini-game
// starts when the game menu enters it.
#pragma once

#include <string>
#include <vector>

namespace pa {
class ScriptRegistry;
class Services;
}  // namespace pa
namespace shell {
struct NextSceneTable;
}

namespace app {

struct MiniGame {
    // The player-facing name, as the menu shows it.
    std::string title;
    // The scene of level 1 (and the only one of a game without levels).
    std::string firstScene;
    // The game's `next` table, for a game whose scene follows the level counter; null for
    // the others.
    const shell::NextSceneTable* nextScenes = nullptr;
};

// Registers the scripts of the shell and of every mini-game.
void registerAllScripts(pa::ScriptRegistry& registry);

// The mini-games a player can enter from the menu, in menu order.
const std::vector<MiniGame>& miniGames();

// The scene that entering `game` starts: the one its level flow plays at the level counter
// ("level", default 1), as the game's own `next` would have sent a player there: level 1 (or
// a counter below it) is the first scene, level n the scene `next` loads after level n - 1.
// Draws from the engine's random generator where the game's pool decides.
std::string entryScene(const MiniGame& game, pa::Services& services);

// The game that `scene` belongs to (its first scene or one its `next` may load), or null.
const MiniGame* gameOfScene(const std::vector<MiniGame>& games, const std::string& scene);

}  // namespace app
