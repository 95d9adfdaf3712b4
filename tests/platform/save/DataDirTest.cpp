/*
 * Checks how resolveDataDir picks the data folder: the flag first, then POCKET_ARCADE_DATA_DIR,
 * XDG_DATA_HOME and HOME. The environment belongs to the whole process, so the fixture copies the
 * three variables before each test and restores them afterwards. One test walks down the order of
 * choices and expects the chosen folder to exist; the other expects an EngineError that names the
 * unusable choice.
 */
#include "platform/save/DataDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "platform/core/Error.h"
#include "tests/platform/save/TempDir.h"

namespace pa {
namespace {

using ::testing::HasSubstr;

// Drives both saving and restoring. A test that changes a variable outside this list would leak
// the change into later tests.
constexpr const char* kVariables[] = {"POCKET_ARCADE_DATA_DIR", "XDG_DATA_HOME", "HOME"};

// Sets the variables that choose the data folder for one test and puts the old ones back.
class DataDirTest : public ::testing::Test {
protected:
    DataDirTest() {
        for (const char* name : kVariables) {
            // Copies the text, since a later setenv may invalidate the pointer from getenv. A
            // variable that was unset gets no entry, which tells the destructor to unset it again.
            if (const char* value = std::getenv(name)) saved_[name] = value;
        }
    }
    ~DataDirTest() override {
        for (const char* name : kVariables) {
            auto found = saved_.find(name);
            if (found != saved_.end()) {
                setenv(name, found->second.c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
    }
    // nullptr unsets the variable.
    void set(const char* name, const char* value) {
        // setenv needs a real string, so null takes its own path. An empty string still sets the
        // variable, which lets a case tell empty from unset.
        if (value == nullptr) {
            unsetenv(name);
        } else {
            setenv(name, value, 1);
        }
    }

    test::TempDir dir;

private:
    std::map<std::string, std::string> saved_;
};

TEST_F(DataDirTest, FlagThenVariableThenXdgThenHome) {
    const std::string root = dir.path().string();
    const std::string flag = root + "/flag";
    const std::string own = root + "/own";
    const std::string xdg = root + "/xdg";
    const std::string home = root + "/home";
    struct Case {
        const char* name;
        const std::string* flag;
        const char* own;
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // The flag and the program's own variable are used as given, while the other two get a
    // subfolder: with HOME alone, root/home gives root/home/.local/share/pocket-arcade.
    const Case cases[] = {
        {"flag wins", &flag, own.c_str(), xdg.c_str(), home.c_str(), flag},
        {"own variable next", nullptr, own.c_str(), xdg.c_str(), home.c_str(), own},
        {"empty own variable is unset", nullptr, "", xdg.c_str(), home.c_str(),
         xdg + "/pocket-arcade"},
        {"xdg data home", nullptr, nullptr, xdg.c_str(), home.c_str(), xdg + "/pocket-arcade"},
        {"relative xdg is ignored", nullptr, nullptr, "relative/xdg", home.c_str(),
         home + "/.local/share/pocket-arcade"},
        {"home last", nullptr, nullptr, nullptr, home.c_str(),
         home + "/.local/share/pocket-arcade"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set("POCKET_ARCADE_DATA_DIR", c.own);
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        const auto flagValue = c.flag ? std::optional<std::string>(*c.flag) : std::nullopt;
        const auto resolved = resolveDataDir(flagValue);
        EXPECT_EQ(resolved, std::filesystem::path(c.expected));
        // The test creates none of these folders itself, so resolving must also create the chosen
        // one, parents included.
        EXPECT_TRUE(std::filesystem::is_directory(resolved));
    }
}

TEST_F(DataDirTest, UnusableChoicesAreClearErrors) {
    test::writeBytes(dir.path() / "plain-file", "x");
    // A regular file can't have children, so creating this folder fails whatever the permissions.
    const std::string underFile = (dir.path() / "plain-file" / "data").string();
    set("POCKET_ARCADE_DATA_DIR", nullptr);
    set("XDG_DATA_HOME", nullptr);
    set("HOME", nullptr);
    struct Case {
        std::optional<std::string> flag;
        std::string message;
    };
    // An empty flag is an error naming the flag, unlike the empty variable above, which is
    // skipped. With no flag and all three variables unset, the message must mention HOME.
    const Case cases[] = {
        {underFile, underFile},
        {std::string(), "--data-dir"},
        {std::nullopt, "HOME"},
    };
    for (const auto& c : cases) {
        try {
            resolveDataDir(c.flag);
            ADD_FAILURE() << "resolved a data folder, expected an error about " << c.message;
        } catch (const EngineError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
}

}  // namespace
}  // namespace pa
