/*
 * Collects the readable rows of a damaged store without changing its file. salvageValues opens it,
 * checks the application id, then runs readRows twice over the same table in opposite key orders.
 * Both passes share one map of good entries and one set of bad keys, so a row met twice counts
 * once. An open failure or a foreign id gives an empty result.
 */
#include "platform/save/Salvage.h"

#include <sqlite3.h>

#include <map>
#include <set>
#include <string>

#include "platform/save/StoreRow.h"

namespace pa {

namespace {

struct ReadOnly {
    sqlite3* db = nullptr;
    explicit ReadOnly(const std::filesystem::path& file) {
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            // SQLite usually hands back a connection even when opening fails, and it still has to
            // be closed. Null then marks the failure for the caller, and closing null in the
            // destructor does nothing.
            sqlite3_close_v2(db);
            db = nullptr;
        }
    }
    ~ReadOnly() { sqlite3_close_v2(db); }
};

// Reads rows in `order` until the end or the first error; keys already seen are skipped.
void readRows(sqlite3* db, const char* sql, std::map<std::string, SaveStore::Entry>& found,
              std::set<std::string>& bad) {
    sqlite3_stmt* row = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &row, nullptr) != SQLITE_OK) {
        sqlite3_finalize(row);
        return;
    }
    // The end of the table and a read error both end the loop, and rows gathered before an error
    // are kept.
    while (sqlite3_step(row) == SQLITE_ROW) {
        SaveStore::Entry entry;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        if (text != nullptr)
            entry.key.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
        if (found.count(entry.key) != 0 || bad.count(entry.key) != 0) continue;
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
            bad.insert(entry.key);
            continue;
        }
        if (readRowValue(row, entry) != RowValue::Read) {
            bad.insert(entry.key);
            continue;
        }
        // The key is copied first because the entry that holds it is moved from in the same call.
        std::string key = entry.key;
        found.emplace(std::move(key), std::move(entry));
    }
    sqlite3_finalize(row);
}

}  // namespace

SalvagedValues salvageValues(const std::filesystem::path& file, int applicationId) {
    SalvagedValues out;
    ReadOnly store(file);
    if (store.db == nullptr) return out;
    sqlite3_stmt* id = nullptr;
    bool ours = false;
    if (sqlite3_prepare_v2(store.db, "PRAGMA application_id", -1, &id, nullptr) == SQLITE_OK &&
        sqlite3_step(id) == SQLITE_ROW)
        ours = sqlite3_column_int(id, 0) == applicationId;
    sqlite3_finalize(id);
    if (!ours) return out;
    std::map<std::string, SaveStore::Entry> found;
    std::set<std::string> bad;
    readRows(store.db, "SELECT key, kind, value FROM store ORDER BY key", found, bad);
    // A scan cannot get past a page that fails to read, so this one comes from the other end. With
    // keys a to f and c and d on a bad page, the first pass yields a and b, this one f and e.
    readRows(store.db, "SELECT key, kind, value FROM store ORDER BY key DESC", found, bad);
    // Counts distinct keys that were reached but rejected; rows on a page neither pass could read
    // are not included.
    out.unreadable = static_cast<int>(bad.size());
    for (auto& [key, entry] : found)
        out.entries.push_back(std::move(entry));
    return out;
}

}  // namespace pa
