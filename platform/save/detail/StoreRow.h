// How a saved value sits in a row of the store table (key, kind, value).
#pragma once

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/save/SaveStore.h"
#include "platform/save/detail/Sqlite.h"
#include "platform/save/detail/StoreSchema.h"

namespace pa {

// The kind column: which of the two value types the row holds.
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;

// NotFinite: a real that gives no finite float (beyond the float range, infinite or NaN), which
// the store never writes.
enum class RowValue { Read, NoKind, OutOfRange, NotFinite };

// The value column as stored: an integer or a real.
struct StoredValue {
    bool isReal = false;
    std::int64_t integer = 0;
    double real = 0.0;
};

// Checks `kind` against `value` and fills `entry`'s value; anything but Read leaves it unset.
inline RowValue readValue(std::int64_t kind, const StoredValue& value, SaveStore::Entry& entry) {
    if (kind == kKindInt && !value.isReal) {
        if (value.integer < std::numeric_limits<int>::min() ||
            value.integer > std::numeric_limits<int>::max())
            return RowValue::OutOfRange;
        entry.intValue = static_cast<int>(value.integer);
        return RowValue::Read;
    }
    if (kind == kKindFloat && value.isReal) {
        // A float widens to double exactly, so a real the store wrote narrows back unchanged;
        // one beyond the float range would not (and converting it is undefined).
        if (!(std::fabs(value.real) <= std::numeric_limits<float>::max()))
            return RowValue::NotFinite;
        entry.isFloat = true;
        entry.floatValue = static_cast<float>(value.real);
        return RowValue::Read;
    }
    return RowValue::NoKind;
}

// Reads the kind (column 1) and value (column 2) of `row` into `entry`.
inline RowValue readRowValue(sqlite3_stmt* row, SaveStore::Entry& entry) {
    const int type = sqlite3_column_type(row, 2);
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) return RowValue::NoKind;
    StoredValue value;
    value.isReal = type == SQLITE_FLOAT;
    if (value.isReal)
        value.real = sqlite3_column_double(row, 2);
    else
        value.integer = sqlite3_column_int64(row, 2);
    return readValue(sqlite3_column_int64(row, 1), value, entry);
}

// Binds `entry` as (?1 key, ?2 kind, ?3 value) of `statement` on `db`; throws as SQLite fails.
// The key is not copied: `entry` must outlive the statement's next step.
inline void bindEntry(const sqlite::Connection& db, sqlite::Statement& statement,
                      const SaveStore::Entry& entry) {
    sqlite3_stmt* raw = statement.get();
    const auto bound = [&](int rc) {
        if (rc == SQLITE_OK) return;
        statement.reset();
        db.fail(rc, "cannot save key " + keyText(entry.key));
    };
    bound(sqlite3_bind_text(raw, 1, entry.key.data(), static_cast<int>(entry.key.size()),
                            SQLITE_STATIC));
    bound(sqlite3_bind_int(raw, 2, entry.isFloat ? kKindFloat : kKindInt));
    // A float widens to double exactly, and narrows back to the same float on load.
    bound(entry.isFloat ? sqlite3_bind_double(raw, 3, static_cast<double>(entry.floatValue))
                        : sqlite3_bind_int(raw, 3, entry.intValue));
}

}  // namespace pa
