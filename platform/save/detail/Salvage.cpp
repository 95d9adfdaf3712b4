#include "platform/save/detail/Salvage.h"

#include <sqlite3.h>

#include <map>
#include <new>
#include <set>
#include <string>

#include "platform/save/detail/StorePages.h"
#include "platform/save/detail/StoreRow.h"

namespace pa {

namespace {

// Damaged stores are read into memory whole; a store of this game holds a few kilobytes.
constexpr std::uintmax_t kMaxPageReadBytes = 256u << 20;

struct ReadOnly {
    sqlite3* db = nullptr;
    explicit ReadOnly(const std::filesystem::path& file) {
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(db);
            db = nullptr;
        }
    }
    ~ReadOnly() { sqlite3_close_v2(db); }
};

struct Found {
    std::map<std::string, SaveStore::Entry> good;
    std::set<std::string> bad;
    void add(SaveStore::Entry entry) {
        if (good.count(entry.key) != 0 || bad.count(entry.key) != 0) return;
        std::string key = entry.key;
        good.emplace(std::move(key), std::move(entry));
    }
    void addBad(const std::string& key) {
        if (good.count(key) == 0) bad.insert(key);
    }
};

// Reads rows in the order `sql` gives until the end or the first error; keys already seen
// are skipped.
void readRows(sqlite3* db, const char* sql, Found& found) {
    sqlite3_stmt* row = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &row, nullptr) != SQLITE_OK) {
        sqlite3_finalize(row);
        return;
    }
    while (sqlite3_step(row) == SQLITE_ROW) {
        SaveStore::Entry entry;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        if (text != nullptr)
            entry.key.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT ||
            readRowValue(row, entry) != RowValue::Read) {
            found.addBad(entry.key);
            continue;
        }
        found.add(std::move(entry));
    }
    sqlite3_finalize(row);
}

bool ourApplication(sqlite3* db, int applicationId) {
    sqlite3_stmt* id = nullptr;
    bool ours = false;
    if (sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &id, nullptr) == SQLITE_OK &&
        sqlite3_step(id) == SQLITE_ROW)
        ours = sqlite3_column_int(id, 0) == applicationId;
    sqlite3_finalize(id);
    return ours;
}

}  // namespace

SalvagedValues salvageValues(const std::filesystem::path& file, int applicationId) {
    SalvagedValues out;
    Found found;
    {
        ReadOnly store(file);
        if (store.db != nullptr && ourApplication(store.db, applicationId)) {
            readRows(store.db, "SELECT key, kind, value FROM store ORDER BY key", found);
            readRows(store.db, "SELECT key, kind, value FROM store ORDER BY key DESC", found);
        }
    }
    // SQLite may stop short (a bad page), or read a cut-off page as zeros without a word: the
    // pages fill in the rows it missed and count what cannot be read at all. Its own rows
    // come first, and its count of bad rows gives way to the pages' (a row it read wrongly
    // from a cut-off page is one the pages count already).
    PageRows pages;
    try {
        pages = readStorePages(file, applicationId, kMaxPageReadBytes);
    } catch (const std::bad_alloc&) {
        // No room to hold the file: what SQLite read is all there is.
    }
    if (pages.ours) {
        found.bad.clear();
        for (auto& entry : pages.entries)
            found.add(std::move(entry));
        for (const auto& key : pages.badKeys)
            found.addBad(key);
        out.unreadable = pages.unreadableCells;
        out.lostPages = pages.lostPages;
    }
    out.unreadable += static_cast<int>(found.bad.size());
    for (auto& [key, entry] : found.good)
        out.entries.push_back(std::move(entry));
    return out;
}

}  // namespace pa
