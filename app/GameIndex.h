// The index of the mini-games: every script type of the game, and where each mini-game
// starts when the game menu enters it.
#pragma once

#include <string>
#include <vector>

namespace pa {
class Random;
class ScriptRegistry;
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

// The scene that entering `game` at the level counter `level` starts: the one its level
// flow plays there, as the game's own `next` would have sent a player: level 1 (or a counter
// below it) is the first scene, level n the scene `next` loads after level n - 1. Draws from
// `random` where the game's pool decides: the menu's own generator, so that entering a game
// leaves the game's random sequence (and a recorded replay of it) as it was.
std::string entryScene(const MiniGame& game, int level, pa::Random& random);

// The game that `scene` belongs to (its first scene or one its `next` may load), or null.
const MiniGame* gameOfScene(const std::vector<MiniGame>& games, const std::string& scene);

}  // namespace app
