// Keeping a damaged save file for the player (or support) instead of deleting it.
#pragma once

#include <filesystem>

namespace pa {

// Renames `file` to `file`.corrupt-YYYYMMDD-HHMMSS (local time) in the same folder, adding
// -2, -3, ... when that name is taken; an existing file is never replaced. SQLite's log files
// (`file`-wal, `file`-shm) follow it under the new name, so a stale log can never be replayed
// into the fresh store. Logs left alone by a move cut short are moved the same way. Returns the
// new path (empty when none of the three is there); throws pa::EngineError naming both paths
// when a rename fails.
std::filesystem::path moveAside(const std::filesystem::path& file);

}  // namespace pa
