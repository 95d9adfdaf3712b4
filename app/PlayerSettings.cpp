#include "app/PlayerSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <sstream>

#include "app/ReplaceFile.h"
#include "platform/save/DataDir.h"

namespace app {

namespace {

// The settings are a line or two; anything bigger is not a settings file.
constexpr off_t kMaxSettingsBytes = 64 * 1024;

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
    std::string text;
    if (!readSettings(text)) return;
    std::istringstream in(text);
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

bool PlayerSettings::readSettings(std::string& text) {
    const auto refuse = [&](const std::string& why) {
        problem_ = "cannot read " + file_.string() + " (" + why + "); settings left at defaults";
        return false;
    };
    // Non-blocking, so that a FIFO put in its place cannot stall the start waiting for a writer.
    const int fd = ::open(file_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? false : refuse(std::strerror(errno));
    struct stat st {};
    std::string why;
    if (::fstat(fd, &st) != 0)
        why = std::strerror(errno);
    else if (!S_ISREG(st.st_mode))
        why = "it is " + notRegularFile(file_.string()) + ", not a regular file";
    else if (st.st_size > kMaxSettingsBytes)
        why = "it holds " + std::to_string(st.st_size) + " bytes, more than a settings file";
    for (char buffer[4096]; why.empty();) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) why = std::strerror(errno);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        // A file that grows while it is read stops at the bound too.
        if (text.size() > static_cast<std::size_t>(kMaxSettingsBytes)) why = "it keeps growing";
    }
    ::close(fd);
    return why.empty() ? true : refuse(why);
}

void PlayerSettings::setMuted(bool muted) {
    if (muted == muted_) return;
    // muted_ must change before write(), which reads it to choose the text.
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
