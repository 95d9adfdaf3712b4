#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "app/GameIndex.h"
#include "platform/core/Random.h"

namespace app {
namespace {

const MiniGame& game(const std::string& title) {
    for (const MiniGame& g : miniGames())
        if (g.title == title) return g;
    throw std::runtime_error("no game " + title);
}

// A game is entered where its own level flow would have sent the player at the counter:
// level 1 (or a counter below it) at the first scene, level n where `next` goes after n - 1.
TEST(GameEntry, StartsTheSceneTheLevelCounterLeadsTo) {
    const struct {
        const char* game;
        int level;
        const char* scene;
    } cases[] = {
        {"Burger run", 1, "burger1"},     {"Burger run", 2, "burger2"},
        {"Burger run", 3, "burger1"},     {"Burger run", 0, "burger1"},
        {"Fabric cutting", 2, "fabric1"}, {"Case run", 2, "cs2"},
        {"Election", 4, "vote2"},         {"Drinks", 5, "drink"},
        {"Fruit farm", 9, "fruit"},
    };
    pa::Random random(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " at level " + std::to_string(c.level));
        EXPECT_EQ(entryScene(game(c.game), c.level, random), c.scene);
    }
    // Past the fixed scenes the game's pool decides.
    std::set<std::string> picked;
    for (int i = 0; i < 40; ++i)
        picked.insert(entryScene(game("Burger run"), 40, random));
    EXPECT_EQ(picked, (std::set<std::string>{"burger1", "burger2"}));
}

// The menu names the running game by its title, from any of its scenes.
TEST(GameEntry, EveryLoadableSceneOfAGameNamesIt) {
    EXPECT_EQ(gameOfScene(miniGames(), "burger2")->title, "Burger run");
    EXPECT_EQ(gameOfScene(miniGames(), "fruit")->title, "Fruit farm");
    EXPECT_EQ(gameOfScene(miniGames(), "minion3")->title, "Minion battle");
    EXPECT_EQ(gameOfScene(miniGames(), "boot"), nullptr);
}

}  // namespace
}  // namespace app
