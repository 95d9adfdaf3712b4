#include <gtest/gtest.h>

#include <string>

#include "app/GameIndex.h"
#include "platform/engine/Engine.h"
#include "platform/save/SaveStore.h"
#include "tests/support/EngineFixture.h"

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
    pa::test::EngineFixture f;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " at level " + std::to_string(c.level));
        f.engine().saveStore().setInt("level", c.level);
        EXPECT_EQ(entryScene(game(c.game), f.engine()), c.scene);
    }
    // Past the fixed scenes the game's pool decides.
    f.engine().saveStore().setInt("level", 40);
    const std::string picked = entryScene(game("Burger run"), f.engine());
    EXPECT_TRUE(picked == "burger1" || picked == "burger2") << picked;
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
