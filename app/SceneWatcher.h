// Watches the running scene's file and the parts it includes, for the player's --watch:
// an author edits a scene and sees it reloaded where it is, without a restart.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace app {

class SceneWatcher {
public:
    explicit SceneWatcher(std::filesystem::path scenesDir) : scenesDir_(std::move(scenesDir)) {}

    // Watches `scene` (scenes/NAME.json) and the parts its "include" names, as they are now.
    void watch(const std::string& scene);
    const std::string& scene() const { return scene_; }
    // True once for each change to a watched file (written, replaced, removed or back)
    // since the last watch() or true answer. Looks at the files at most every
    // kWatchInterval of the real seconds it is given.
    bool changed(float realSeconds);

private:
    struct Watched {
        std::filesystem::path file;
        // The file's modification time and size when last looked at; -1 when missing.
        std::int64_t stamp = -1;
        std::int64_t size = -1;
    };
    static Watched look(const std::filesystem::path& file);

    std::filesystem::path scenesDir_;
    std::string scene_;
    std::vector<Watched> files_;
    float sinceLook_ = 0.0f;
};

}  // namespace app
