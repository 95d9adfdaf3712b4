#include <gtest/gtest.h>

#include <set>
#include <string>

#include <filesystem>

#include "app/GameIndex.h"
#include "app/ui/GameMenu.h"
#include "tests/support/EngineFixture.h"

namespace app {
namespace {

// The menu lists every mini-game of the index, and each entry's first scene ships and
// loads with every script registered.
TEST(GameMenu, ListsEveryMiniGameAtAFirstSceneThatLoads) {
    GameMenu menu;
    // Stops the test on a size mismatch, since the loop indexes both lists with the same i.
    ASSERT_EQ(menu.games().size(), miniGames().size());
    pa::test::EngineFixture f(registerAllScripts);
    std::set<std::string> titles;
    for (std::size_t i = 0; i < miniGames().size(); ++i) {
        const MiniGame& g = miniGames()[i];
        SCOPED_TRACE(g.title);
        // insert() gives false in second when the title is already in the set.
        EXPECT_TRUE(titles.insert(g.title).second) << "listed twice";
        EXPECT_EQ(menu.games()[i].firstScene, g.firstScene);
        EXPECT_FALSE(menu.games()[i].title.empty());
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(PA_SCENES_DIR) /
                                                     (g.firstScene + ".json")));
        EXPECT_NO_THROW(f.load(g.firstScene));
        EXPECT_EQ(f.engine().sceneName(), g.firstScene);
        EXPECT_TRUE(f.engine().loadWarnings().empty());
    }
}

TEST(GameMenu, ButtonsSitInTheTopRightCornerWhileClosed) {
    GameMenu menu(std::vector<MiniGame>{});
    const pa::Vec2 window{540, 960};
    EXPECT_TRUE(menu.hitsButton({505, 35}, window));
    EXPECT_FALSE(menu.hitsButton({35, 35}, window));
    EXPECT_FALSE(menu.hitsButton({505, 900}, window));
    // The farm's "Games" button beside it opens the menu too, where it is shown.
    EXPECT_FALSE(menu.hitsButton({420, 35}, window));
    EXPECT_TRUE(menu.hitsButton({420, 35}, window, true));
    menu.open();
    EXPECT_FALSE(menu.hitsButton({505, 35}, window));
    EXPECT_FALSE(menu.hitsButton({420, 35}, window, true));
}

}  // namespace
}  // namespace app
