#include "app/PlayerSettings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>

#include "app/ReplaceFile.h"
#include "platform/save/DataDir.h"

namespace app {

namespace {

constexpr std::string_view kHintedPrefix = "hinted.";
// Plays counted for a hint; a higher count in the file is as good as this.
constexpr int kMaxCountedPlays = 1000;

// A game's name in a setting: letters, digits, '_' and '-', as scene names.
bool validGameName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

// "hinted.burger=2" as the game and the count; false for anything else.
bool readHinted(std::string_view line, std::string& game, int& plays) {
    if (line.substr(0, kHintedPrefix.size()) != kHintedPrefix) return false;
    line.remove_prefix(kHintedPrefix.size());
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos || !validGameName(line.substr(0, eq))) return false;
    const std::string_view number = line.substr(eq + 1);
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), plays);
    if (error != std::errc() || end != number.data() + number.size() || plays < 0) return false;
    game = std::string(line.substr(0, eq));
    plays = std::min(plays, kMaxCountedPlays);
    return true;
}

}  // namespace

PlayerSettings::PlayerSettings(std::filesystem::path dataDir)
    : file_(std::move(dataDir) / "player-settings.txt") {
    std::ifstream in(file_);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        std::string game;
        int plays = 0;
        if (line == "muted=0" || line == "muted=1") {
            muted_ = line.back() == '1';
        } else if (line == "vibration=0" || line == "vibration=1") {
            vibration_ = line.back() == '1';
        } else if (readHinted(line, game, plays)) {
            hinted_[game] = plays;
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

int PlayerSettings::hintedPlays(const std::string& game) const {
    auto it = hinted_.find(game);
    return it == hinted_.end() ? 0 : it->second;
}

void PlayerSettings::setHintedPlays(const std::string& game, int plays) {
    if (!validGameName(game)) return;
    plays = std::clamp(plays, 0, kMaxCountedPlays);
    if (hintedPlays(game) == plays) return;
    hinted_[game] = plays;
    write();
}

std::string PlayerSettings::takeProblem() {
    std::string out;
    out.swap(problem_);
    return out;
}

void PlayerSettings::write() {
    std::string text = std::string(muted_ ? "muted=1\n" : "muted=0\n") +
                       (vibration_ ? "vibration=1\n" : "vibration=0\n");
    for (const auto& [game, plays] : hinted_)
        text += std::string(kHintedPrefix) + game + "=" + std::to_string(plays) + "\n";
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
