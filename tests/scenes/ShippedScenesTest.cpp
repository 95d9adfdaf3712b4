// Every shipped scene loads with every script registered, without a warning, and runs
// a few seconds without an engine error.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameIndex.h"
#include "tests/support/EngineFixture.h"

namespace pa {
namespace {

// The shipped scene names, sorted. Part files ("_burger") are shared by scenes, not scenes
// themselves.
std::vector<std::string> shippedScenes() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(PA_SCENES_DIR))
        if (entry.path().extension() == ".json" && entry.path().stem().string()[0] != '_')
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ShippedScenes, EachLoadsWithoutWarningsAndRuns) {
    const std::vector<std::string> names = shippedScenes();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        test::EngineFixture fx(app::registerAllScripts);
        ASSERT_NO_THROW(fx.load(name));
        EXPECT_TRUE(fx.engine().loadWarnings().empty()) << fx.engine().loadWarnings().front();
        fx.seconds(3.0f);
    }
}

// Every game's scenes sound alike: each includes the shared palette its cues name. Boot
// hands over at once and has nothing to sound.
TEST(ShippedScenes, EachGameSceneIncludesTheSoundPalette) {
    for (const std::string& name : shippedScenes()) {
        if (name == "boot") continue;
        SCOPED_TRACE(name);
        std::ifstream in(std::filesystem::path(PA_SCENES_DIR) / (name + ".json"));
        const nlohmann::json doc = nlohmann::json::parse(in);
        const nlohmann::json includes = doc.value("include", nlohmann::json::array());
        EXPECT_NE(std::find(includes.begin(), includes.end(), "_sounds"), includes.end());
    }
}

}  // namespace
}  // namespace pa
