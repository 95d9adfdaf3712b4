// The player's own settings, kept across launches in `player-settings.txt` in the data
// folder, apart from the save store: clearing a game's progress keeps them, and no game
// reads or writes them. One `key=value` line each: `muted=0|1` (the sound switch),
// `vibration=0|1` (its counterpart for the device's vibrator, on by default) and
// `hinted.GAME=N` (the plays of a game that showed its first-play hint, FirstPlayHint).
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace app {

class PlayerSettings {
public:
    // Reads `dataDir`'s settings. A missing file gives the defaults; a line that is not a
    // known setting is reported through problem() and left at its default, and so is a
    // file that is not a regular one (a FIFO, a device, a folder; never waited on) or that
    // is larger than any settings file (64 KB). A symbolic link is followed.
    explicit PlayerSettings(std::filesystem::path dataDir);

    bool muted() const { return muted_; }
    // Written at once (a whole new file moved over the old, or over a symbolic link's
    // target), so a killed player keeps it. A write that fails, or finds something other
    // than a regular file there, is reported through problem(); the setting still holds for
    // this run.
    void setMuted(bool muted);
    bool vibration() const { return vibration_; }
    // Written as setMuted is.
    void setVibration(bool on);

    // Plays of `game` that showed its hint so far (0 for a game never played); written at
    // once as setMuted is.
    int hintedPlays(const std::string& game) const;
    void setHintedPlays(const std::string& game, int plays);

    // What went wrong reading or writing, "" when nothing did; cleared by the call.
    std::string takeProblem();

private:
    // Reads the whole file into `text`; false when it is missing or refused (problem_ says
    // why).
    bool readSettings(std::string& text);
    void write();

    std::filesystem::path file_;
    bool muted_ = false;
    std::map<std::string, int> hinted_;
    bool vibration_ = true;
    std::string problem_;
};

}  // namespace app
