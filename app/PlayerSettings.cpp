/*
 * Loads the mute setting once at construction and rewrites the whole file on each real change.
 * Reading and writing leave their failure text in one shared string, which the caller collects and
 * clears.
 */
#include "app/PlayerSettings.h"

#include <fstream>

#include "app/ReplaceFile.h"

namespace app {

PlayerSettings::PlayerSettings(std::filesystem::path dataDir)
    : file_(std::move(dataDir) / "player-settings.txt") {
    std::ifstream in(file_);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        if (line == "muted=0" || line == "muted=1") {
            // A later valid line overrides an earlier one: muted=1 followed by muted=0 ends
            // unmuted.
            muted_ = line.back() == '1';
        } else if (problem_.empty()) {
            problem_ = file_.string() + ":" + std::to_string(number) + ": unknown setting \"" +
                       line.substr(0, 40) + "\" left at its default";
        }
    }
}

void PlayerSettings::setMuted(bool muted) {
    if (muted == muted_) return;
    // muted_ must change before write(), which reads it to choose the text.
    muted_ = muted;
    write();
}

std::string PlayerSettings::takeProblem() {
    std::string out;
    out.swap(problem_);
    return out;
}

void PlayerSettings::write() {
    const std::string problem = replaceFile(file_.string(), muted_ ? "muted=1\n" : "muted=0\n");
    if (!problem.empty()) {
        problem_ = "cannot write " + file_.string() + " (" + problem +
                   "); the sound setting is kept for this run only";
    }
}

}  // namespace app
