// The save store: integers and floats by key that outlive the run, shared by every mini-game.
// Kept in SQLite (DIR/save.db) in WAL mode with synchronous=NORMAL, so each set (or batch of
// sets) is one committed write that a killed process keeps. Commits only append to the log (no disk
// sync); a background thread copies the log into the database (see WalCheckpointer), so a write
// costs tens of microseconds. The one sync left to a writer is that of the log's 32-byte
// header, by the first commit after a checkpoint has caught up. Reads come from a
// write-through cache.
// Use from one thread, the game thread.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/KeyValueStore.h"
#include "platform/save/WalCheckpointer.h"

namespace pa {

namespace sqlite {
class Connection;
class Statement;
}  // namespace sqlite
class StoreLock;

class SaveStore final : public KeyValueStore {
public:
    struct Entry {
        std::string key;
        bool isFloat = false;
        int intValue = 0;
        float floatValue = 0.0f;
    };

    // Opens or creates `dataDir`/save.db (creating the folder too). A file that is not a
    // valid store (garbage, truncated, a bad page, an out-of-range or non-finite value, a
    // damaged or other schema) is salvaged: every value that still reads is copied into a
    // fresh store, which is on disk before the original is moved aside to a new unique name
    // next to it (save.db.corrupt-YYYYMMDD-HHMMSS, then -2, -3, ...; an earlier one is never
    // overwritten) with its log files and the fresh one takes its place. A warning naming
    // both paths and the counts kept and lost goes to `warnings`, and takeNotice() holds a
    // message for the player. Another program's database gives no values. The repair runs
    // under an exclusive lock (save.db.lock): a second copy of the game waits for it and then
    // opens the repaired store; a copy killed during it leaves the original or the complete
    // repair, which the next open finishes. A store that another copy of the game is
    // creating or writing is waited for. Throws pa::EngineError naming the path when the
    // folder or file cannot be written, is not a regular file (a link, a device, a FIFO),
    // stays locked, or is unreadable for any other reason (such a file is left untouched).
    static std::unique_ptr<SaveStore> open(const std::filesystem::path& dataDir,
                                           std::vector<std::string>& warnings);
    // Stops the checkpoint thread, runs a final checkpoint and closes the database.
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // The stored value; `fallback` when the key is unset or holds the other kind.
    int getInt(std::string_view key, int fallback) const override;
    float getFloat(std::string_view key, float fallback) const override;
    // Stores `value` under `key` (replacing a value of either kind) as one committed write.
    // Floats round-trip bit for bit; NaN and infinities are refused. Throws pa::EngineError
    // with SQLite's reason when the write fails; the stored and cached value is unchanged then.
    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;
    // Stores every value in order as one committed write: all of them, or (when it throws,
    // as the single sets do) none.
    void setAll(std::span<const SaveWrite> values) override;
    // Removes every key in one committed write.
    void clear();
    // Every key with its value, sorted by key (byte order).
    std::vector<Entry> entries() const;

    const std::filesystem::path& file() const { return file_; }
    // The message for the player after a damaged store was salvaged, once; "" after that and
    // when nothing happened.
    std::string takeNotice();
    // For tests and diagnostics: the background checkpoints so far (all zero when the file
    // system cannot hold a write-ahead log and the store runs without one).
    CheckpointStats checkpointStats() const;
    // For tests: called with the name of each step of a repair as it completes ("values
    // read", "fresh store written", "fresh store complete", "damaged store moved aside"), so
    // a test can stop the process between two steps. nullptr removes it.
    static void setRepairHookForTests(void (*hook)(std::string_view step));

private:
    SaveStore(const std::filesystem::path& file, std::vector<std::string>& warnings);
    // Opens a store that must be valid (throws sqlite::InvalidStore otherwise).
    static std::unique_ptr<SaveStore> openValid(const std::filesystem::path& file,
                                                std::chrono::steady_clock::time_point deadline,
                                                std::vector<std::string>& warnings);
    // With the store lock held exclusive: salvages a damaged store into its place (setting
    // `notice` for the player), or finishes a repair that was cut short (returning true: the
    // notice is left to the caller, who sees what the store holds). Does nothing when the
    // store is valid by now.
    static bool repair(const std::filesystem::path& file, std::vector<std::string>& warnings,
                       std::string& notice);
    // Writes `entries` as a complete store at `part`, synced to disk.
    static void writeFreshStore(const std::filesystem::path& part,
                                const std::vector<Entry>& entries);
    void prepareSchema(std::vector<std::string>& warnings);
    // Checks an existing store and loads its values; false for an empty file (a new store).
    bool checkExisting();
    bool readExisting();
    void loadEntries();
    // Stores one entry and caches it; in the browser the folder is then copied to the page's
    // storage (persistDataDir).
    void write(Entry entry);
    // Throws pa::EngineError naming `key` for NaN and infinities.
    void refuseNonFinite(std::string_view key, float value) const;
    // Runs the upsert for `entry`, leaving the cache alone.
    void writeRow(const Entry& entry);

    std::filesystem::path file_;
    std::unique_ptr<sqlite::Connection> db_;
    std::unique_ptr<sqlite::Statement> upsert_;
    std::unique_ptr<sqlite::Statement> deleteAll_;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    std::map<std::string, Entry, std::less<>> cache_;
    std::string notice_;
    // Held shared while the store is open, so no copy of the game repairs it meanwhile.
    std::unique_ptr<StoreLock> lock_;
};

}  // namespace pa
