#include "app/SceneWatcher.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace app {

namespace {

// Real seconds between looks at the files: quick to the eye, and a few stat calls a second.
constexpr float kWatchInterval = 0.25f;

// The parts a scene file names in its "include" list; none when the file cannot be read
// (the loader tells what is wrong with it).
std::vector<std::string> includedParts(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> parts;
    if (!doc.is_object() || !doc.contains("include") || !doc["include"].is_array()) return parts;
    for (const nlohmann::json& part : doc["include"]) {
        // The part form {"part": "_burger", ...} names its file the same way.
        if (part.is_string())
            parts.push_back(part.get<std::string>());
        else if (part.is_object() && part.contains("part") && part["part"].is_string())
            parts.push_back(part["part"].get<std::string>());
    }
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
        if (part.size() > 1 && part.size() <= 65 && part[0] == '_' &&
            part.find_first_of("/\\.") == std::string::npos)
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
