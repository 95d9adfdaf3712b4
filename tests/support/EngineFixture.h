// Test support: an Engine on a fresh data folder, with the scripts a test registers and
// scenes from text or from the shipped scenes folder.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Scene.h"
#include "platform/core/ScriptRegistry.h"
#include "platform/engine/Engine.h"

namespace pa::test {

// A folder under the system temp dir, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class EngineFixture {
public:
    // `registerScripts` adds the script types the test needs.
    explicit EngineFixture(const std::function<void(ScriptRegistry&)>& registerScripts = {},
                           std::filesystem::path scenesDir = PA_SCENES_DIR);

    Engine& engine() { return *engine_; }
    Scene& scene() { return engine_->scene(); }
    ScriptRegistry& registry() { return registry_; }
    const std::filesystem::path& dataDir() const { return data_.path(); }

    // Writes `json` as scenes/NAME.json in a private scenes folder and loads it now.
    void loadSceneText(const std::string& name, const std::string& json);
    // Loads a shipped scene (or one written by loadSceneText) now.
    void load(const std::string& name) { engine_->loadSceneNow(name); }

    // Runs frames of 1/60 s; fails the test on any engine error.
    void frames(int count);
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // A fresh engine on the same data folder (a restart of the game).
    void restartEngine();

private:
    ScriptRegistry registry_;
    TempDir data_;
    TempDir scenes_;
    std::filesystem::path scenesDir_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace pa::test
