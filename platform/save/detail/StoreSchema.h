// What makes a file this game's save store, and the names of the files beside it.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace pa {

// "PArc": marks the file as this game's store, so another program's database is never
// mistaken for one.
constexpr int kApplicationId = 0x50417263;
constexpr int kSchemaVersion = 1;
// Compared byte for byte with the stored schema: SQLite keeps the statement as written.
constexpr const char* kCreateTable =
    "CREATE TABLE store(key TEXT NOT NULL PRIMARY KEY, kind INTEGER NOT NULL, value NOT NULL, "
    "CHECK (typeof(key) = 'text' AND ((kind = 0 AND typeof(value) = 'integer') OR "
    "(kind = 1 AND typeof(value) = 'real')))) WITHOUT ROWID";
// Each commit appends one whole page to the log and the rows are tiny, so the smallest page
// keeps the log, each checkpoint and the sync that restarts the log small. Set when a store
// is created; an existing store keeps its own.
constexpr int kPageSize = 512;

// Beside save.db: the lock every copy of the game takes, the fresh store a repair is writing,
// and the same store once complete and on disk (its presence means the repair must be
// finished by moving the damaged store aside and this one into its place).
constexpr const char* kLockSuffix = ".lock";
constexpr const char* kPartSuffix = ".salvage-part";
constexpr const char* kSalvagedSuffix = ".salvaged";

// How long opening keeps trying while another copy of the game creates or writes the store.
constexpr std::chrono::milliseconds kOpenWait{5000};
// How long opening waits for another copy to finish repairing the store, and a repair waits
// for the other copies to close it; reading and rewriting a store takes milliseconds.
constexpr std::chrono::milliseconds kRepairWait{20000};

// `file` with `suffix` added to its name: save.db and "-wal" give save.db-wal.
inline std::filesystem::path withSuffix(const std::filesystem::path& file,
                                        std::string_view suffix) {
    std::string name = file.string();
    name.append(suffix);
    return name;
}

// True when a repair left a complete fresh store waiting to take `file`'s place.
inline bool repairPending(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::exists(withSuffix(file, kSalvagedSuffix), error);
}

// Built by appending into one buffer: GCC 12 at -O3 reports a false -Wrestrict inside the
// inlined operator+ of a literal and a temporary string.
inline std::string keyText(std::string_view key) {
    std::string text;
    text.reserve(key.size() + 2);
    text.push_back('\'');
    text.append(key);
    text.push_back('\'');
    return text;
}

}  // namespace pa
