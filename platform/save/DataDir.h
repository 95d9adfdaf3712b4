// Where the game keeps what outlives a run: the save store and the analytics log.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pa {

// The data folder, first match wins: the `--data-dir` value `flag` when given, else
// $POCKET_ARCADE_DATA_DIR, else $XDG_DATA_HOME/pocket-arcade, else
// $HOME/.local/share/pocket-arcade. Empty variables count as unset, and a relative
// $XDG_DATA_HOME is ignored as the XDG rules ask. Creates the folder (mkdir -p) and returns
// it as an absolute path. Throws pa::EngineError naming the folder when it cannot be
// created or written, when `flag` is an empty string, or when no rule applies (no HOME).
std::filesystem::path resolveDataDir(const std::optional<std::string>& flag);

// Creates `dir` with its parents when missing and checks that a file can be made in it.
// Throws pa::EngineError naming the folder and the reason otherwise.
void prepareDataDir(const std::filesystem::path& dir);

// Called after each write into the data folder. On the desktop the write is on disk already
// and this does nothing; in the browser the folder lives in memory, and this asks the page
// to copy it into the browser's storage (IndexedDB) once the current frame returns, writes
// close together sharing one copy.
void persistDataDir();

}  // namespace pa
