#include "platform/save/SaveStore.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <thread>
#include <utility>

#include "platform/core/Error.h"
#include "platform/save/DataDir.h"
#include "platform/save/WalCheckpointer.h"
#include "platform/save/detail/MoveAside.h"
#include "platform/save/detail/Salvage.h"
#include "platform/save/detail/Sqlite.h"
#include "platform/save/detail/StoreFiles.h"
#include "platform/save/detail/StoreRow.h"
#include "platform/save/detail/StoreSchema.h"

namespace pa {

namespace {

// Checkpoint every few hundred saves; a lone save reaches the database file within a second.
constexpr int kCheckpointPages = 256;
// Only saving thousands of times a second for many seconds, with no pause for a checkpoint
// to catch up, reaches this log size.
constexpr std::int64_t kLogCapBytes = 64 << 20;
constexpr std::chrono::milliseconds kCheckpointPeriod{1000};
// Only another running copy of the game holds the write lock, for a commit's tens of
// microseconds or a checkpoint's few syncs; a second copy waits its turn rather than fail,
// and only a lock held for seconds (a stuck process) is reported.
constexpr int kBusyTimeoutMs = 5000;
constexpr std::chrono::milliseconds kOpenRetryPause{5};

int onCommit(void* checkpointer, sqlite3*, const char*, int pages) {
    static_cast<WalCheckpointer*>(checkpointer)->walGrew(pages);
    return SQLITE_OK;
}

std::string_view columnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    if (text == nullptr) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(row, column))};
}

// Runs `attempt` until it gets through without SQLite declining to wait, or `deadline` passes.
template <class Attempt>
auto retryWhileBusy(std::chrono::steady_clock::time_point deadline, Attempt attempt) {
    for (;;) {
        try {
            return attempt();
        } catch (const sqlite::Busy&) {
            if (std::chrono::steady_clock::now() > deadline) throw;
            std::this_thread::sleep_for(kOpenRetryPause);
        }
    }
}

}  // namespace

std::unique_ptr<SaveStore> SaveStore::open(const std::filesystem::path& dataDir,
                                           std::vector<std::string>& warnings) {
    prepareDataDir(dataDir);
    const std::filesystem::path file = dataDir / "save.db";
    for (const char* part : {"", "-wal", "-shm", "-journal"})
        requireRegularOrAbsent(withSuffix(file, part));
    StoreLock lock(withSuffix(file, kLockSuffix));
    const auto deadline = std::chrono::steady_clock::now() + kOpenWait;
    if (!lock.hold(StoreLock::Mode::Shared, std::chrono::steady_clock::now() + kRepairWait,
                   "another copy of the game is repairing the save store")) {
        warnings.push_back("save store lock " + withSuffix(file, kLockSuffix).string() +
                           " cannot be taken on this file system; do not run two copies of the "
                           "game on this data folder at once");
    }
    if (!repairPending(file)) {
        try {
            auto store = openValid(file, deadline, warnings);
            store->lock_ = std::make_unique<StoreLock>(std::move(lock));
            return store;
        } catch (const sqlite::InvalidStore&) {
            // Repaired below, by this copy or by one that got the lock first.
        }
    }
    lock.hold(StoreLock::Mode::Exclusive, std::chrono::steady_clock::now() + kRepairWait,
              "the save store is damaged and another copy of the game has it open; close "
              "that copy and start again");
    std::string notice;
    const bool resumed = repair(file, warnings, notice);
    lock.hold(StoreLock::Mode::Shared, std::chrono::steady_clock::now() + kRepairWait,
              "another copy of the game is repairing the save store");
    auto store = openValid(file, std::chrono::steady_clock::now() + kOpenWait, warnings);
    if (resumed) {
        const std::size_t kept = store->cache_.size();
        notice = "Your saved progress was damaged. " + std::to_string(kept) + " saved value" +
                 (kept == 1 ? " was" : "s were") + " recovered.";
    }
    store->notice_ = std::move(notice);
    store->lock_ = std::make_unique<StoreLock>(std::move(lock));
    persistDataDir();
    return store;
}

std::unique_ptr<SaveStore> SaveStore::openValid(const std::filesystem::path& file,
                                                std::chrono::steady_clock::time_point deadline,
                                                std::vector<std::string>& warnings) {
    // SQLite declines to wait when waiting could deadlock (two copies of the game opening a
    // new store at once): start over for a while instead.
    return retryWhileBusy(
        deadline, [&] { return std::unique_ptr<SaveStore>(new SaveStore(file, warnings)); });
}

SaveStore::SaveStore(const std::filesystem::path& file, std::vector<std::string>& warnings)
    : file_(file), db_(std::make_unique<sqlite::Connection>(file, true)) {
    const int rc = sqlite3_busy_timeout(db_->get(), kBusyTimeoutMs);
    if (rc != SQLITE_OK) db_->fail(rc, "cannot set busy timeout");
    prepareSchema(warnings);
    upsert_ = std::make_unique<sqlite::Statement>(
        *db_, "REPLACE INTO store(key, kind, value) VALUES (?1, ?2, ?3)");
    deleteAll_ = std::make_unique<sqlite::Statement>(*db_, "DELETE FROM store");
    if (db_->queryText("PRAGMA journal_mode") == "wal") {
        const int pageSize = std::stoi(db_->queryText("PRAGMA page_size"));
        checkpointer_ = std::make_unique<WalCheckpointer>(
            file, kCheckpointPages, static_cast<int>(kLogCapBytes / pageSize), kCheckpointPeriod);
        // Installed last: nothing below can throw and leave the hook pointing at a dead object.
        sqlite3_wal_hook(db_->get(), &onCommit, checkpointer_.get());
    }
}

SaveStore::~SaveStore() {
    if (checkpointer_) {
        sqlite3_wal_hook(db_->get(), nullptr, nullptr);
        checkpointer_.reset();
    }
    upsert_.reset();
    deleteAll_.reset();
    // A destructor cannot report, and nothing is at stake: every save is committed in the log,
    // which the next open replays. Closing the last connection checkpoints again and removes
    // the log files.
    sqlite3_wal_checkpoint_v2(db_->get(), "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    db_.reset();
}

void SaveStore::prepareSchema(std::vector<std::string>& warnings) {
    // Inspect (and load) before changing anything, so that a file moved aside is kept exactly
    // as found.
    const bool fresh = !checkExisting();
    if (fresh) db_->exec(("PRAGMA page_size=" + std::to_string(kPageSize)).c_str());
    const std::string mode = db_->queryText("PRAGMA journal_mode=WAL");
    if (mode != "wal") {
        warnings.push_back("save store " + file_.string() +
                           " cannot use a write-ahead log here (journal mode " + mode +
                           "); each save waits for the disk");
    }
    db_->exec("PRAGMA synchronous=NORMAL");
    db_->exec("PRAGMA wal_autocheckpoint=0");
    if (fresh) {
        db_->exec("BEGIN IMMEDIATE");
        // Another copy of the game, started at the same moment, may have made the store
        // while this one waited for the write lock: then it is read like any other.
        if (db_->queryText("SELECT count(*) FROM sqlite_schema") != "0") {
            db_->exec("COMMIT");
            checkExisting();
            return;
        }
        db_->exec(kCreateTable);
        db_->exec(("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str());
        db_->exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
        db_->exec("COMMIT");
    }
}

bool SaveStore::checkExisting() {
    // One read transaction: a copy of the game creating the store meanwhile is seen either
    // not at all or complete.
    db_->exec("BEGIN");
    const bool existing = readExisting();
    db_->exec("COMMIT");
    return existing;
}

bool SaveStore::readExisting() {
    const int applicationId = std::stoi(db_->queryText("PRAGMA application_id"));
    const int version = std::stoi(db_->queryText("PRAGMA user_version"));
    std::vector<std::string> objects;
    sqlite::Statement schema(*db_, "SELECT type || ' ' || name, sql FROM sqlite_schema");
    bool matches = true;
    while (schema.step("cannot read the schema")) {
        objects.emplace_back(columnText(schema.get(), 0));
        matches = matches && columnText(schema.get(), 1) == kCreateTable;
    }
    if (objects.empty() && applicationId == 0 && version == 0) return false;
    if (applicationId != kApplicationId) {
        throw sqlite::InvalidStore("another program's database (application id " +
                                   std::to_string(applicationId) + ")");
    }
    if (version > kSchemaVersion) {
        // Likely a newer build's store: keep the player's progress where it is.
        throw EngineError("save store " + file_.string() + " has format version " +
                          std::to_string(version) + ", newer than this build's " +
                          std::to_string(kSchemaVersion) + "; update the game");
    }
    if (version != kSchemaVersion || objects.size() != 1 || !matches) {
        throw sqlite::InvalidStore("unexpected format version " + std::to_string(version) +
                                   " or tables");
    }
    // Only once the schema is known to be the store's own: a damaged one that still parses
    // (a misspelt function in its check) would make the check itself fail to prepare.
    const std::string check = db_->queryText("PRAGMA quick_check(1)");
    if (check != "ok") throw sqlite::InvalidStore("integrity check failed: " + check);
    loadEntries();
    return true;
}

void SaveStore::loadEntries() {
    sqlite::Statement all(*db_, "SELECT key, kind, value FROM store");
    sqlite3_stmt* row = all.get();
    while (all.step("cannot read saved values")) {
        Entry entry;
        entry.key = columnText(row, 0);
        switch (readRowValue(row, entry)) {
            case RowValue::Read:
                break;
            case RowValue::OutOfRange:
                throw sqlite::InvalidStore("key " + keyText(entry.key) +
                                           " holds an integer out of range");
            case RowValue::NoKind:
                throw sqlite::InvalidStore("key " + keyText(entry.key) +
                                           " holds a value of no kind");
            case RowValue::NotFinite:
                throw sqlite::InvalidStore("key " + keyText(entry.key) +
                                           " holds a float that is not finite");
        }
        cache_.insert_or_assign(entry.key, std::move(entry));
    }
}

int SaveStore::getInt(std::string_view key, int fallback) const {
    const auto found = cache_.find(key);
    if (found == cache_.end() || found->second.isFloat) return fallback;
    return found->second.intValue;
}

float SaveStore::getFloat(std::string_view key, float fallback) const {
    const auto found = cache_.find(key);
    if (found == cache_.end() || !found->second.isFloat) return fallback;
    return found->second.floatValue;
}

void SaveStore::setInt(std::string_view key, int value) {
    write({std::string(key), false, value, 0.0f});
}

void SaveStore::setFloat(std::string_view key, float value) {
    refuseNonFinite(key, value);
    write({std::string(key), true, 0, value});
}

void SaveStore::refuseNonFinite(std::string_view key, float value) const {
    // SQLite turns NaN into NULL, and the store reads no infinity back (it marks a damaged
    // value); refuse both here with a message that names the key.
    if (!std::isfinite(value)) {
        throw EngineError("cannot save " + std::string(std::isnan(value) ? "NaN" : "infinity") +
                          " under key " + keyText(key) + " in " + file_.string());
    }
}

void SaveStore::setAll(std::span<const SaveWrite> values) {
    std::vector<Entry> batch;
    batch.reserve(values.size());
    for (const SaveWrite& v : values) {
        if (v.isFloat) refuseNonFinite(v.key, v.floatValue);
        batch.push_back({std::string(v.key), v.isFloat, v.isFloat ? 0 : v.intValue,
                         v.isFloat ? v.floatValue : 0.0f});
    }
    db_->exec("BEGIN IMMEDIATE");
    try {
        for (const Entry& e : batch)
            writeRow(e);
        db_->exec("COMMIT");
    } catch (const EngineError&) {
        // A failed commit may have ended the transaction already.
        if (sqlite3_get_autocommit(db_->get()) == 0)
            sqlite3_exec(db_->get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    for (Entry& e : batch) {
        std::string key = e.key;
        cache_.insert_or_assign(std::move(key), std::move(e));
    }
    persistDataDir();
}

void SaveStore::write(Entry entry) {
    writeRow(entry);
    std::string key = entry.key;
    cache_.insert_or_assign(std::move(key), std::move(entry));
    persistDataDir();
}

void SaveStore::writeRow(const Entry& entry) {
    bindEntry(*db_, *upsert_, entry);
    upsert_->step("cannot save key " + keyText(entry.key));
    upsert_->reset();
}

std::string SaveStore::takeNotice() {
    std::string notice;
    notice.swap(notice_);
    return notice;
}

void SaveStore::clear() {
    deleteAll_->step("cannot clear the save store");
    deleteAll_->reset();
    cache_.clear();
    persistDataDir();
}

std::vector<SaveStore::Entry> SaveStore::entries() const {
    std::vector<Entry> all;
    all.reserve(cache_.size());
    for (const auto& [key, entry] : cache_)
        all.push_back(entry);
    return all;
}

CheckpointStats SaveStore::checkpointStats() const {
    return checkpointer_ ? checkpointer_->stats() : CheckpointStats{};
}

}  // namespace pa
