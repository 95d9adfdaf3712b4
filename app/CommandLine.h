// The command line of pocket-arcade:
//   pocket-arcade [--scene NAME] [--data-dir DIR] [--seed N] [--scenes DIR]
//                 [--record FILE.play] [--watch] [--inspector]
//                 [--screenshot FILE --frames N]
//   pocket-arcade play FILE [--data-dir DIR] [--seed N] [--scenes DIR]
//   pocket-arcade --version | --help
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
    bool play = false;
    std::string playFile;
    std::optional<std::string> scene;
    std::optional<std::string> dataDir;
    std::optional<std::string> scenesDir;
    // Unset: the console plays with seed 1, the player draws a fresh one.
    std::optional<std::uint64_t> seed;
    // Where the session is recorded as a console scenario, as it is played.
    std::optional<std::string> record;
    // Reload the running scene when its files change on disk.
    bool watch = false;
    // Offer the inspector (F1) in a build that leaves it out by default.
    bool inspector = false;
    std::optional<std::string> screenshot;
    int frames = 0;
    bool help = false;
    bool version = false;
};

// Throws std::invalid_argument with a message for the user on a bad command line.
CommandLine parseCommandLine(const std::vector<std::string>& args);

extern const char* const kUsage;

}  // namespace app
