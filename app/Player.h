// The desktop player: an SDL2 window with an OpenGL renderer of the running scene.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace pa {
class ScriptRegistry;
}

namespace app {

struct PlayerDef {
    std::filesystem::path scenesDir;
    std::filesystem::path dataDir;
    std::uint64_t seed = 1;
    std::string firstScene = "boot";
    // Render offscreen for `frames` frames and write a PNG here, then exit.
    std::optional<std::string> screenshot;
    // Where the session is written as a replay while it is played (it is always kept in
    // memory for the game menu's "Save replay").
    std::optional<std::filesystem::path> record;
    bool watch = false;
    bool inspector = false;
    int frames = 0;
};

// Runs until the window closes. Returns the process exit code.
int runPlayer(const pa::ScriptRegistry& registry, const PlayerDef& def);

}  // namespace app
