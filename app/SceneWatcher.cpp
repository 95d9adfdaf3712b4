#include "app/SceneWatcher.h"

#include <nlohmann/json.hpp>

#include "platform/core/Constants.h"
#include "platform/core/ReadFile.h"
#include "platform/scene/SceneLoader.h"

namespace app {

namespace {

// Real seconds between looks at the files: quick to the eye, and a few stat calls a second.
constexpr float kWatchInterval = 0.25f;

// The parts a scene file names in its "include" list; none when the file cannot be read
// (the loader tells what is wrong with it). Read as the loader reads it, so a FIFO put in
// the scene's place cannot stall the player.
std::vector<std::string> includedParts(const std::filesystem::path& file) {
    std::string text;
    try {
        text = pa::readRegularFile(file, pa::kMaxSceneFileBytes, file.string());
    } catch (const pa::ReadFileError&) {
        return {};
    }
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    std::vector<std::string> parts;
    if (!doc.is_object() || !doc.contains("include") || !doc["include"].is_array()) return parts;
    for (const nlohmann::json& part : doc["include"])
        if (part.is_string()) parts.push_back(part.get<std::string>());
    return parts;
}

}  // namespace

void SceneWatcher::watch(const std::string& scene) {
    scene_ = scene;
    files_.clear();
    sinceLook_ = 0.0f;
    const std::filesystem::path file = scenesDir_ / (scene + ".json");
    files_.push_back(look(file));
    for (const std::string& part : includedParts(file))
        // Only names the loader would take reach the file system.
        if (pa::SceneLoader::validPartName(part))
            files_.push_back(look(scenesDir_ / (part + ".json")));
}

bool SceneWatcher::changed(float realSeconds) {
    if (files_.empty()) return false;
    sinceLook_ += realSeconds;
    if (sinceLook_ < kWatchInterval) return false;
    sinceLook_ = 0.0f;
    bool any = false;
    for (Watched& w : files_) {
        const Watched now = look(w.file);
        if (now.stamp != w.stamp || now.size != w.size) any = true;
        w = now;
    }
    return any;
}

SceneWatcher::Watched SceneWatcher::look(const std::filesystem::path& file) {
    Watched w;
    w.file = file;
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(file, ec);
    if (ec) return w;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return w;
    w.stamp = static_cast<std::int64_t>(time.time_since_epoch().count());
    w.size = static_cast<std::int64_t>(size);
    return w;
}

}  // namespace app
