// Reading what can still be read out of a damaged save store. Internal to platform/save.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/save/SaveStore.h"

namespace pa {

struct SalvagedValues {
    std::vector<SaveStore::Entry> entries;
    // Rows found but unusable (a value of no kind, an integer out of range).
    int unreadable = 0;
};

// Opens `file` read-only and copies out every row of the store table that still reads, from
// both ends of the table, so that one bad page loses only the rows on it. A file of another
// program (an application id other than `applicationId`) gives nothing. Never throws.
SalvagedValues salvageValues(const std::filesystem::path& file, int applicationId);

}  // namespace pa
