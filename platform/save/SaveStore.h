// The save store: integers and floats by key that outlive the run, shared by every mini-game.
// Kept in SQLite (DIR/save.db) in WAL mode with synchronous=NORMAL, so each set is one
// committed write that a killed process keeps. Commits only append to the log (no disk sync);
// a background thread copies the log into the database (see WalCheckpointer), so a write
// costs tens of microseconds. The one sync left to a writer is that of the log's 32-byte
// header, by the first commit after a checkpoint has caught up. Reads come from a
// write-through cache.
// Use from one thread, the game thread.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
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

class SaveStore final : public KeyValueStore {
public:
    struct Entry {
        std::string key;
        bool isFloat = false;
        int intValue = 0;
        float floatValue = 0.0f;
    };

    // Opens or creates `dataDir`/save.db (creating the folder too). A file that is not a
    // valid store (garbage, truncated, a bad page, an out-of-range row, another schema) is
    // salvaged: every value that still reads is copied into a fresh store, and the original
    // is moved aside to a new unique name next to it (save.db.corrupt-YYYYMMDD-HHMMSS, then
    // -2, -3, ...; an earlier one is never overwritten) with its log files. A warning naming
    // both paths and the counts goes to `warnings`, and takeNotice() holds a message for the
    // player. Another program's database gives no values. A store that another copy of the
    // game is creating or writing is waited for. Throws pa::EngineError naming the path when
    // the folder or file cannot be written, or stays locked, or is unreadable for any other
    // reason (such a file is left untouched).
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
    // Floats round-trip bit for bit, except NaN, which is refused. Throws pa::EngineError
    // with SQLite's reason when the write fails; the stored and cached value is unchanged then.
    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;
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

private:
    SaveStore(const std::filesystem::path& file, std::vector<std::string>& warnings);
    static std::unique_ptr<SaveStore> openOnce(const std::filesystem::path& file,
                                               std::chrono::steady_clock::time_point deadline,
                                               std::vector<std::string>& warnings);
    void prepareSchema(std::vector<std::string>& warnings);
    // Checks an existing store and loads its values; false for an empty file (a new store).
    bool checkExisting();
    bool readExisting();
    // Stores every entry in one committed write.
    void writeAll(const std::vector<Entry>& all);
    void loadEntries();
    // Stores one entry; write also makes sure the folder's entry for the file is on disk.
    void write(Entry entry);
    void writeRow(Entry entry);

    std::filesystem::path file_;
    std::unique_ptr<sqlite::Connection> db_;
    std::unique_ptr<sqlite::Statement> upsert_;
    std::unique_ptr<sqlite::Statement> deleteAll_;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    std::map<std::string, Entry, std::less<>> cache_;
    std::string notice_;
};

}  // namespace pa
