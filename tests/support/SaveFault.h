// Makes the save store refuse writes of one key, from outside the game (as a failing disk
// would refuse them), to show which writes a game commits together.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace pa::test {

class RefusedSaveKey {
public:
    // Until destroyed, every write of `key` into `dataDir`'s store fails.
    RefusedSaveKey(const std::filesystem::path& dataDir, const std::string& key)
        : file_(dataDir / "save.db") {
        run("CREATE TRIGGER refused BEFORE INSERT ON store WHEN NEW.key = '" + key +
            "' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    ~RefusedSaveKey() { run("DROP TRIGGER refused"); }
    RefusedSaveKey(const RefusedSaveKey&) = delete;
    RefusedSaveKey& operator=(const RefusedSaveKey&) = delete;

private:
    void run(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    std::filesystem::path file_;
};

}  // namespace pa::test
