// Reading the store table's rows straight from the pages of a damaged save file, for when
// SQLite itself cannot (a damaged schema, a bad root page).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/save/SaveStore.h"

namespace pa {

struct PageRows {
    // The rows found, in the order of the pages they sit on; a key may come more than once
    // only when the file is inconsistent.
    std::vector<SaveStore::Entry> entries;
    // Keys of rows whose value is unusable (a value of no kind, an integer out of range, a
    // float that is not a finite float).
    std::vector<std::string> badKeys;
    // Cells listed on a table page that cannot be read at all (cut off, pointing outside
    // the page, a broken overflow chain).
    int unreadableCells = 0;
    // Pages that a table page names as a child but that are not table pages (cut off,
    // overwritten): the number of rows they held is unknown.
    int lostPages = 0;
    // False when the file is not this game's store (another application id) or cannot be
    // read; the other members are empty then.
    bool ours = false;
};

// Reads `file` (and its write-ahead log `file`-wal, when one holds committed pages) without
// SQLite: every page that is neither free nor the schema and that is laid out as a page of
// the store table gives its rows. Files above `maxBytes` are not read. Never throws.
PageRows readStorePages(const std::filesystem::path& file, int applicationId,
                        std::uintmax_t maxBytes);

}  // namespace pa
