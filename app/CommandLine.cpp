/*
 * Reads the argument list from left to right into one CommandLine, then checks the options that
 * depend on each other. A leading `play` and its file are taken first and narrow the options
 * accepted after them. Bad input leaves as std::invalid_argument, so a caller gets either a
 * complete result or a message to show.
 */
#include "app/CommandLine.h"

#include <stdexcept>

#include "platform/core/Constants.h"

namespace app {

const char* const kUsage =
    "usage: pocket-arcade [--scene NAME] [--data-dir DIR] [--seed N] [--scenes DIR]\n"
    "                     [--record FILE.play] [--watch] [--inspector]\n"
    "                     [--screenshot FILE.png --frames N]\n"
    "       pocket-arcade play FILE [--data-dir DIR] [--seed N] [--scenes DIR]\n"
    "       pocket-arcade --version | --help\n"
    "--screenshot plays N frames of 1/60 s and draws the last one only: a picture, not a\n"
    "timing of the drawing (build/*/bench/bench_render times that).\n";

namespace {

// Digits alone are accepted, because std::stoull by itself would take "-1" and wrap it. At most 19
// digits stay below 2^64 (about 1.8e19), so stoull cannot overflow; leading zeros count towards
// the 19.
std::uint64_t parseWhole(const std::string& flag, const std::string& text, std::uint64_t max) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
        text.size() > 19)
        throw std::invalid_argument(flag + " takes a whole number, not \"" + text + "\"");
    std::uint64_t v = std::stoull(text);
    if (v > max) throw std::invalid_argument(flag + " is at most " + std::to_string(max));
    return v;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    std::size_t i = 0;
    if (!args.empty() && args[0] == "play") {
        cl.play = true;
        if (args.size() < 2) throw std::invalid_argument("play needs a scenario FILE");
        cl.playFile = args[1];
        i = 2;
    }
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves the loop's own index onto the value, and ++i then steps past it: for `--seed 7` at
        // i = 0, i is 1 here and 2 on the next turn. `a` stays bound to the flag.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--version") {
            cl.version = true;
        } else if (a == "--data-dir") {
            cl.dataDir = value();
        } else if (a == "--scenes") {
            cl.scenesDir = value();
        } else if (a == "--seed") {
            cl.seed = parseWhole(a, value(), pa::kMaxSeed);
        } else if (a == "--scene" && !cl.play) {
            cl.scene = value();
        } else if (a == "--watch" && !cl.play) {
            cl.watch = true;
        } else if (a == "--inspector" && !cl.play) {
            cl.inspector = true;
        } else if (a == "--record" && !cl.play) {
            cl.record = value();
        } else if (a == "--screenshot" && !cl.play) {
            cl.screenshot = value();
        } else if (a == "--frames" && !cl.play) {
            cl.frames = static_cast<int>(parseWhole(a, value(), 1000000));
        } else {
            throw std::invalid_argument("unknown option \"" + a + "\"");
        }
    }
    if (cl.screenshot && cl.record)
        throw std::invalid_argument("--record plays a session; a --screenshot has none");
    // frames starts at 0, so this catches a missing --frames as well as `--frames 0`.
    if (cl.screenshot && cl.frames <= 0)
        throw std::invalid_argument("--screenshot needs --frames N (N >= 1)");
    return cl;
}

}  // namespace app
