// The files beside the save store: the lock that orders copies of the game around a repair,
// the checks that keep the store a plain file, and syncs.
#pragma once

#include <chrono>
#include <filesystem>

namespace pa {

// Throws pa::EngineError naming `file` unless it is absent or a regular file (a symbolic
// link, a device, a FIFO or a folder is refused: SQLite would write beside or into it).
void requireRegularOrAbsent(const std::filesystem::path& file);

// Makes the folder entries of `dir` (creations, renames) durable. Throws pa::EngineError.
void syncFolder(const std::filesystem::path& dir);

// Renames `from` over `to` and syncs their folder. Throws pa::EngineError naming both.
void renameDurably(const std::filesystem::path& from, const std::filesystem::path& to);

// An advisory lock on a file beside the store (created when missing, never removed, so that
// every copy of the game locks the same file). Every open store holds it shared; repairing
// a damaged store holds it exclusive, so no copy reads or writes a store being replaced.
class StoreLock {
public:
    enum class Mode { Shared, Exclusive };
    // Opens (or creates) `file`. Throws pa::EngineError naming it when it cannot.
    explicit StoreLock(const std::filesystem::path& file);
    ~StoreLock();
    StoreLock(StoreLock&& other) noexcept;
    StoreLock& operator=(StoreLock&&) = delete;
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // Takes the lock in `mode` (giving up a lock already held first), waiting while another
    // copy holds it the other way. Throws pa::EngineError naming the file when `deadline`
    // passes, saying `waitingFor` as the reason. False when the file system has no locks.
    bool hold(Mode mode, std::chrono::steady_clock::time_point deadline, const char* waitingFor);

private:
    std::filesystem::path file_;
    int fd_ = -1;
};

}  // namespace pa
