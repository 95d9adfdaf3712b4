#include "app/PlayerSettings.h"

#include <fstream>

#include "app/ReplaceFile.h"
#include "platform/save/DataDir.h"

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
            muted_ = line.back() == '1';
        } else if (line == "vibration=0" || line == "vibration=1") {
            vibration_ = line.back() == '1';
        } else if (problem_.empty()) {
            problem_ = file_.string() + ":" + std::to_string(number) + ": unknown setting \"" +
                       line.substr(0, 40) + "\" left at its default";
        }
    }
}

void PlayerSettings::setMuted(bool muted) {
    if (muted == muted_) return;
    muted_ = muted;
    write();
}

void PlayerSettings::setVibration(bool on) {
    if (on == vibration_) return;
    vibration_ = on;
    write();
}

std::string PlayerSettings::takeProblem() {
    std::string out;
    out.swap(problem_);
    return out;
}

void PlayerSettings::write() {
    const std::string text = std::string(muted_ ? "muted=1\n" : "muted=0\n") +
                             (vibration_ ? "vibration=1\n" : "vibration=0\n");
    const std::string problem = replaceFile(file_.string(), text);
    if (!problem.empty()) {
        problem_ = "cannot write " + file_.string() + " (" + problem +
                   "); the setting is kept for this run only";
        return;
    }
    // In the browser the data folder is copied to the page's storage after each write.
    pa::persistDataDir();
}

}  // namespace app
