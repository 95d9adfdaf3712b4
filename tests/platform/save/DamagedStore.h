// A save store that SQLite cannot open as it is, though every value is still on its pages.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/save/SaveStore.h"
#include "tests/platform/save/TempDir.h"

namespace pa::test {

inline std::string damagedKey(int i) {
    return "key" + std::to_string(i);
}

// Changes one byte of the table's statement in the schema, so SQLite cannot parse it.
inline void misspellSchema(const std::filesystem::path& file) {
    std::string bytes = readBytes(file);
    const auto at = bytes.find("PRIMARY KEY");
    ASSERT_NE(at, std::string::npos);
    bytes[at + 6] = 'X';
    writeBytes(file, bytes);
}

// Stores the ints damagedKey(i) = i for i in [0, count) in `dataDir`, then damages the schema.
inline void writeDamagedStore(const std::filesystem::path& dataDir, int count) {
    {
        std::vector<std::string> ignored;
        auto store = SaveStore::open(dataDir, ignored);
        for (int i = 0; i < count; ++i)
            store->setInt(damagedKey(i), i);
    }
    misspellSchema(dataDir / "save.db");
}

// The number of keys damagedKey(i) holding i.
inline int damagedValuesKept(const SaveStore& store, int count) {
    int kept = 0;
    for (int i = 0; i < count; ++i)
        kept += store.getInt(damagedKey(i), -1) == i;
    return kept;
}

// Files in `dir` whose names contain `part`, not counting SQLite's logs.
inline int filesNamed(const std::filesystem::path& dir, const std::string& part) {
    int found = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.ends_with("-wal") || name.ends_with("-shm")) continue;
        found += name.find(part) != std::string::npos;
    }
    return found;
}

}  // namespace pa::test
