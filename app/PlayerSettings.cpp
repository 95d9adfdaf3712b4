#include "app/PlayerSettings.h"

#include <fstream>
#include <system_error>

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

std::string PlayerSettings::takeProblem() {
    std::string out;
    out.swap(problem_);
    return out;
}

void PlayerSettings::write() {
    std::filesystem::path next = file_;
    next += ".new";
    {
        std::ofstream out(next, std::ios::trunc);
        out << "muted=" << (muted_ ? 1 : 0) << "\n";
        out.flush();
        if (!out) {
            problem_ =
                "cannot write " + next.string() + "; the sound setting is kept for this run only";
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(next, file_, ec);
    if (ec) problem_ = "cannot replace " + file_.string() + ": " + ec.message();
}

}  // namespace app
