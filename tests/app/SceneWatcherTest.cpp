#include "app/SceneWatcher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "tests/support/EngineFixture.h"

namespace app {
namespace {

// A FIFO in a scene's place is looked at, not opened (which would wait for a writer), and
// the scene file written over it later is seen as a change.
TEST(SceneWatcherTest, FifoInTheScenesPlaceIsWatchedWithoutStalling) {
    pa::test::TempDir scenes;
    const std::filesystem::path file = scenes.path() / "x.json";
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    SceneWatcher watcher(scenes.path());
    watcher.watch("x");
    EXPECT_FALSE(watcher.changed(1.0f));

    std::filesystem::remove(file);
    std::ofstream(file) << R"({"scene": "x", "include": ["_p"]})";
    EXPECT_TRUE(watcher.changed(1.0f));
}

}  // namespace
}  // namespace app
