#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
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

// Something other than a small regular file under the name is never waited on nor replaced:
// the settings keep their defaults with a warning naming the file, and a later write is
// refused the same way.
TEST(PlayerSettings, SettingsFileThatIsNoPlainFileIsReportedAndLeftAlone) {
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        void (*make)(const fs::path& file);
        const char* problem;
    } cases[] = {
        {"a FIFO", [](const fs::path& f) { mkfifo(f.c_str(), 0600); }, "it is a FIFO"},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "it is a folder"},
        {"a link to a device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
         "it is a device"},
        {"a huge file",
         [](const fs::path& f) { std::ofstream(f) << std::string(100000, '\n') << "muted=1\n"; },
         "more than a settings file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pa::test::TempDir data;
        const fs::path file = data.path() / "player-settings.txt";
        c.make(file);
        const auto type = fs::symlink_status(file).type();
        PlayerSettings settings(data.path());
        EXPECT_FALSE(settings.muted());
        const std::string problem = settings.takeProblem();
        EXPECT_NE(problem.find(file.string()), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        if (type != fs::file_type::regular) {
            settings.setMuted(true);
            EXPECT_NE(settings.takeProblem().find("kept for this run only"), std::string::npos);
            EXPECT_EQ(fs::symlink_status(file).type(), type);
        }
    }
}

}  // namespace
}  // namespace app
