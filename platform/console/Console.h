// The automation console: runs a scenario headless at 60 frames per simulated second.
// Prints one JSON line per `dump` and per failed `expect`. Exit codes: 0 when every
// `expect` held, 1 when one failed (or an `until` ran out of time), 2 for a bad script,
// scene or engine error, with a message naming the file and line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace pa {

class Engine;
class ScriptRegistry;

struct ConsoleDef {
    std::filesystem::path scenesDir;
    std::filesystem::path dataDir;
    std::uint64_t seed = 1;
};

// Console lines run one at a time against a game that is running (the player's inspector).
// The stick, the screen and a load asked for carry over from line to line, as in a file.
class ConsoleShell {
public:
    explicit ConsoleShell(Engine& engine);
    ~ConsoleShell();
    ConsoleShell(const ConsoleShell&) = delete;
    ConsoleShell& operator=(const ConsoleShell&) = delete;

    struct Result {
        // 0, 1 (an expect failed) or 2 (a bad line or an engine error), as a file's run.
        int code = 0;
        // What the line printed (dumps, failed expects) and the error, if any.
        std::string output;
    };
    Result run(const std::string& line);
    // The stick the next lines' frames hold, as the player's arrow keys last set it: the
    // stick a recording's replay holds there, so that a line's frames run alike in both.
    void setStick(Vec2 axes);

private:
    struct State;
    std::unique_ptr<State> state_;
};

int runConsoleFile(const ScriptRegistry& scripts, const std::filesystem::path& file,
                   const ConsoleDef& def, std::ostream& out, std::ostream& err);
int runConsoleText(const ScriptRegistry& scripts, const std::string& text, const std::string& label,
                   const ConsoleDef& def, std::ostream& out, std::ostream& err);

}  // namespace pa
