// Every shipped scene loads with every script registered, without a warning, and runs
// a few seconds without an engine error.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameIndex.h"
#include "tests/support/EngineFixture.h"

namespace pa {
namespace {

TEST(ShippedScenes, EachLoadsWithoutWarningsAndRuns) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(PA_SCENES_DIR))
        // Part files ("_burger") are shared by scenes, not scenes themselves.
        if (entry.path().extension() == ".json" && entry.path().stem().string()[0] != '_')
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        test::EngineFixture fx(app::registerAllScripts);
        ASSERT_NO_THROW(fx.load(name));
        EXPECT_TRUE(fx.engine().loadWarnings().empty()) << fx.engine().loadWarnings().front();
        fx.seconds(3.0f);
    }
}

}  // namespace
}  // namespace pa
