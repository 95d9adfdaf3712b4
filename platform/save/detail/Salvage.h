// Reading what can still be read out of a damaged save store.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/save/SaveStore.h"

namespace pa {

struct SalvagedValues {
    std::vector<SaveStore::Entry> entries;
    // Values found but lost: a row with a value of no kind, an integer out of range or a
    // float that is not finite, and a row listed on a page of the table that cannot be read.
    int unreadable = 0;
    // Pages of the table that are gone or unreadable as a whole: how many values they held
    // cannot be known.
    int lostPages = 0;
};

// Copies out every row of the store table in `file` that still reads. SQLite reads the table
// from both ends, so that one bad page loses only the rows on it, and the file's pages are
// read directly as well, which finds the rows SQLite cannot reach (a damaged schema, a bad
// page of the tree) and counts the ones that are lost. A file of another program (an
// application id other than `applicationId`) gives nothing. Never throws.
SalvagedValues salvageValues(const std::filesystem::path& file, int applicationId);

}  // namespace pa
