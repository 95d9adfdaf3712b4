#include <gtest/gtest.h>

#include <fstream>

#include "app/PlayerSettings.h"
#include "tests/support/EngineFixture.h"

namespace app {
namespace {

// Two launches on one data folder: the second starts as the first left it.
TEST(PlayerSettings, MuteAndVibrationAreKeptAcrossLaunches) {
    pa::test::TempDir data;
    {
        PlayerSettings first(data.path());
        EXPECT_FALSE(first.muted());
        EXPECT_TRUE(first.vibration());
        first.setMuted(true);
        first.setVibration(false);
        EXPECT_EQ(first.takeProblem(), "");
    }
    PlayerSettings second(data.path());
    EXPECT_TRUE(second.muted());
    EXPECT_FALSE(second.vibration());
    EXPECT_EQ(second.takeProblem(), "");
}

// A line the player does not know is reported with its place and left at its default.
TEST(PlayerSettings, UnknownLineIsReportedNotGuessed) {
    pa::test::TempDir data;
    std::ofstream(data.path() / "player-settings.txt") << "muted=yes\n";
    PlayerSettings settings(data.path());
    EXPECT_FALSE(settings.muted());
    EXPECT_NE(settings.takeProblem().find("player-settings.txt:1: unknown setting \"muted=yes\""),
              std::string::npos);
}

}  // namespace
}  // namespace app
