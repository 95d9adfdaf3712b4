/*
 * Runs an Engine for a test on two temporary folders, one for scenes and one for saved data. The
 * constructor registers the scripts, copies the scenes in and starts the engine through
 * restartEngine, which keeps both folders.
 */
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace pa::test {

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        path_ = base / ("pocket-arcade-test-" + std::to_string(rd()));
        // Gives false when the folder already exists, so a taken name leads to another try.
        if (std::filesystem::create_directory(path_)) break;
    }
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

EngineFixture::EngineFixture(const std::function<void(ScriptRegistry&)>& registerScripts,
                             std::filesystem::path scenesDir)
    : scenesDir_(std::move(scenesDir)) {
    if (registerScripts) registerScripts(registry_);
    // Shipped scenes are copied lazily by name; written ones go to the private folder.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(scenesDir_, ec))
        std::filesystem::copy(entry.path(), scenes_.path() / entry.path().filename(), ec);
    restartEngine();
}

void EngineFixture::restartEngine() {
    // The old engine goes before a new one opens the same data folder.
    engine_.reset();
    EngineDef def;
    def.scenesDir = scenes_.path();
    def.dataDir = data_.path();
    engine_ = std::make_unique<Engine>(registry_, def);
}

void EngineFixture::loadSceneText(const std::string& name, const std::string& json) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // load.
    std::ofstream(scenes_.path() / (name + ".json")) << json;
    engine_->loadSceneNow(name);
}

void EngineFixture::frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine_->frame(1.0f / 60.0f);
        for (const std::string& e : engine_->takeErrors())
            ADD_FAILURE() << e;
    }
}

}  // namespace pa::test
