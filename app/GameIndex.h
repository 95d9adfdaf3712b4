// The index of the mini-games: every script type of the game, and the scene each
// mini-game starts at (the game menu lists them).
#pragma once

#include <string>
#include <vector>

namespace pa {
class ScriptRegistry;
}

namespace app {

struct MiniGame {
    std::string title;
    std::string firstScene;
};

// Registers the scripts of the shell and of every mini-game.
void registerAllScripts(pa::ScriptRegistry& registry);

// The mini-games a player can enter from the menu, in menu order.
const std::vector<MiniGame>& miniGames();

}  // namespace app
