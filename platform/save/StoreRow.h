// How a saved value sits in a row of the store table (key, kind, value). Internal to
// platform/save.
#pragma once

#include <sqlite3.h>

#include <limits>

#include "platform/save/SaveStore.h"

namespace pa {

// The kind column: which of the two value types the row holds.
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;

enum class RowValue { Read, NoKind, OutOfRange };

// Reads the kind (column 1) and value (column 2) of `row` into `entry`; anything but Read
// leaves the value unset.
inline RowValue readRowValue(sqlite3_stmt* row, SaveStore::Entry& entry) {
    const int kind = sqlite3_column_int(row, 1);
    const int type = sqlite3_column_type(row, 2);
    if (kind == kKindInt && type == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(row, 2);
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return RowValue::OutOfRange;
        entry.intValue = static_cast<int>(value);
        return RowValue::Read;
    }
    if (kind == kKindFloat && type == SQLITE_FLOAT) {
        entry.isFloat = true;
        entry.floatValue = static_cast<float>(sqlite3_column_double(row, 2));
        return RowValue::Read;
    }
    return RowValue::NoKind;
}

}  // namespace pa
