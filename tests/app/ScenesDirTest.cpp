#include "app/ScenesDir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/EngineFixture.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Which folder wins, for a binary in bin/ of a tree that has the installed scene folder, a
// scenes/ beside the binary, both or neither.
TEST(ScenesDir, FlagThenEnvThenInstalledTreeThenBesideThenSourceTree) {
    enum class Want { Flag, Env, Installed, Beside, Source };
    struct Case {
        const char* name;
        std::optional<std::string> flag;
        std::optional<std::string> env;
        bool installed;
        bool beside;
        Want want;
    };
    const Case cases[] = {
        {"flag beats all", "/flag", "/env", true, true, Want::Flag},
        {"env beats the tree", std::nullopt, "/env", true, true, Want::Env},
        {"empty env is unset", std::nullopt, "", true, false, Want::Installed},
        {"installed beats beside", std::nullopt, std::nullopt, true, true, Want::Installed},
        {"beside the binary", std::nullopt, std::nullopt, false, true, Want::Beside},
        {"source tree last", std::nullopt, std::nullopt, false, false, Want::Source},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pa::test::TempDir tree;
        const fs::path bin = tree.path() / "bin";
        const fs::path installed = tree.path() / "share" / "pocket-arcade" / "scenes";
        fs::create_directories(bin);
        if (c.installed) fs::create_directories(installed);
        if (c.beside) fs::create_directories(bin / "scenes");

        const fs::path wanted[] = {"/flag", "/env", installed, bin / "scenes", "/source/scenes"};
        EXPECT_EQ(findScenesDir({c.flag, c.env, bin, "/source/scenes", tree.path()}),
                  wanted[static_cast<int>(c.want)]);
    }
}

// The source tree is the last resort only of a binary still in its build folder: a copy
// taken out of it (or one whose folder is unknown) finds no scenes rather than read them
// from wherever it was built.
TEST(ScenesDir, SourceTreeOnlyForABinaryInItsBuildFolder) {
    pa::test::TempDir tree;
    const fs::path build = tree.path() / "build";
    const fs::path copied = tree.path() / "elsewhere";
    fs::create_directories(build / "app");
    fs::create_directories(copied);
    fs::create_directory_symlink(build, tree.path() / "link");
    const struct {
        fs::path binaryDir;
        fs::path buildDir;
        fs::path want;
    } cases[] = {
        {build / "app", build, "/source/scenes"},
        {tree.path() / "link" / "app", build, "/source/scenes"},
        {build, build, "/source/scenes"},
        {copied, build, ""},
        {tree.path(), build, ""},
        {tree.path() / "build2", build, ""},
        {"", build, ""},
        {copied, "", "/source/scenes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.binaryDir.string());
        EXPECT_EQ(
            findScenesDir({std::nullopt, std::nullopt, c.binaryDir, "/source/scenes", c.buildDir}),
            c.want);
    }
}

}  // namespace
}  // namespace app
