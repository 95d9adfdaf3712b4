/*
 * Checks the two plain rules of the ice game without loading a track: which praise a scoop count
 * earns, and which scene follows the level just played.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ice/IceRules.h"
#include "platform/core/Reflection.h"
#include "platform/engine/Engine.h"
#include "shell/LevelFlow.h"
#include "tests/support/EngineFixture.h"

namespace {

// Both edges of each band are tried: up to 2, 3 to 5, 6 to 8, and 9 or more. A negative count
// falls into the lowest band.
TEST(IceRules, PraiseBands) {
    const struct {
        int count;
        const char* text;
    } cases[] = {{-1, "Not bad!"},     {0, "Not bad!"},     {2, "Not bad!"},
                 {3, "Good!"},         {5, "Good!"},        {6, "Nicely done!!"},
                 {8, "Nicely done!!"}, {9, "Very nice!!!"}, {22, "Very nice!!!"}};
    for (const auto& c : cases)
        EXPECT_EQ(ice::praise(c.count), c.text) << c.count;
}

TEST(IceRules, NextSceneByTheLevelPlayed) {
    pa::ScriptRegistry registry;
    // Declared before the engine so that the directories outlive it.
    pa::test::TempDir scenes, data;
    pa::Engine engine(registry, {scenes.path(), data.path()});
    const struct {
        int level;
        const char* scene;
    } fixed[] = {{-3, ""}, {0, ""}, {1, "ice1"}, {2, "ice2"}, {3, "ice2"}};
    for (const auto& c : fixed)
        EXPECT_EQ(shell::nextScene(engine, c.level, ice::nextScenes()), c.scene) << c.level;
    std::set<std::string> seen;
    // Cycles through levels 4, 5 and 6, from where either track may come up.
    for (int i = 0; i < 64; ++i)
        seen.insert(shell::nextScene(engine, 4 + i % 3, ice::nextScenes()));
    EXPECT_EQ(seen, (std::set<std::string>{"ice1", "ice2"}));
}

}  // namespace
