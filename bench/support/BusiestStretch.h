// What a shipped scene needs beyond a press of its begin button to be at its busiest, and
// the list of shipped scenes: shared by the benchmarks that play every scene.
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/KeyValueStore.h"

namespace pa::bench {

struct BusiestStretch {
    const char* scene;
    // Before the load: progress to start from.
    std::function<void(KeyValueStore&)> save;
    // Simulated seconds to play before measuring.
    float warmUp = 0.0f;
};

inline const std::vector<BusiestStretch>& busiestStretches() {
    static const std::vector<BusiestStretch> stretches = {
        // Every plot bought and eight pickers, five minutes of apples on the ground.
        {"fruit",
         [](KeyValueStore& s) {
             s.setInt("tree", 5);
             s.setInt("employee", 8);
         },
         300.0f},
        // Twenty seconds into a battle the player leaves alone: the red side's minions are
        // on the lanes, fighting the green reserve or at the green ancient.
        {"minion", nullptr, 20.0f},
        {"minion2", nullptr, 20.0f},
        {"minion3", nullptr, 20.0f},
    };
    return stretches;
}

// The stretch of `scene`, or nullptr when a press of begin is all it needs.
inline const BusiestStretch* busiestStretchOf(const std::string& scene) {
    for (const BusiestStretch& s : busiestStretches())
        if (scene == s.scene) return &s;
    return nullptr;
}

// Every scene file of `dir` (part files, named "_...", aside), by name.
inline std::vector<std::string> shippedScenes(const std::filesystem::path& dir) {
    std::vector<std::string> scenes;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() == ".json" && !stem.empty() && stem[0] != '_')
            scenes.push_back(stem);
    }
    std::sort(scenes.begin(), scenes.end());
    return scenes;
}

}  // namespace pa::bench
