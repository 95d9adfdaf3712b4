// The automation console's language: one command per line, '#' starts a comment.
// Parsing checks every line before anything runs, so a typo on line 40 stops the run
// before line 1 has changed the save store.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pa {

// A comparison operand: a literal or a path to read from the running game.
struct ConsoleValue {
    enum class Kind { Number, Bool, None, String, Path } kind = Kind::None;
    double number = 0.0;
    bool boolean = false;
    // The string literal, or the path as written.
    std::string text;
};

struct ConsoleExpr {
    ConsoleValue left;
    std::string op;  // == != < <= > >=
    ConsoleValue right;
    std::string source;  // as written, for reports
};

struct ConsoleCommand {
    enum class Kind {
        Seed,
        SaveInt,
        SaveFloat,
        ClearSave,
        Load,
        Stick,
        Hold,
        Release,
        Press,
        Touch,
        Cancel,
        Screen,
        Enter,
        TimeScale,
        Tick,
        Frames,
        Seconds,
        Until,
        TeleportTo,
        TeleportToRef,
        Set,
        Call,
        Expect,
        Dump
    } kind;
    int line = 0;
    std::vector<std::string> words;  // arguments as written (unquoted)
    double numbers[3] = {0, 0, 0};
    // seed's value, exact over the whole range.
    std::uint64_t seed = 0;
    ConsoleExpr expr;
    std::optional<ConsoleValue> value;  // set's new value
};

struct ConsoleScript {
    std::vector<ConsoleCommand> commands;
};

// Every command with its arguments ("`seed N`, `saveint KEY V`, ..."), from the one table
// the parser reads: the usage texts and the console guide's list come from it.
std::string consoleCommandList();

// True for a whole number in the int range (all of it, -2147483648 included).
bool fitsInt(double v);
// True for a finite number that a float holds without turning infinite.
bool fitsFloat(double v);

// Parses `text`; throws EngineError "FILE:LINE: what is wrong" on the first bad line.
ConsoleScript parseConsoleScript(const std::string& text, const std::string& fileLabel);

}  // namespace pa
