// The automation console: runs a scenario headless at 60 frames per simulated second.
// Prints one JSON line per `dump` and per failed `expect`. Exit codes: 0 when every
// `expect` held, 1 when one failed (or an `until` ran out of time), 2 for a bad script,
// scene or engine error, with a message naming the file and line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>

namespace pa {

class ScriptRegistry;

struct ConsoleDef {
    std::filesystem::path scenesDir;
    std::filesystem::path dataDir;
    std::uint64_t seed = 1;
};

int runConsoleFile(const ScriptRegistry& scripts, const std::filesystem::path& file,
                   const ConsoleDef& def, std::ostream& out, std::ostream& err);
int runConsoleText(const ScriptRegistry& scripts, const std::string& text, const std::string& label,
                   const ConsoleDef& def, std::ostream& out, std::ostream& err);

}  // namespace pa
