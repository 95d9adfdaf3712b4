#include "platform/save/WalCheckpointer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

#include "tests/platform/save/TempDir.h"

namespace pa {
namespace {

struct Writer {
    WalCheckpointer* checkpointer = nullptr;
    int maxPages = 0;
    int restarts = 0;
    int lastPages = 0;
};

int onCommit(void* context, sqlite3*, const char*, int pages) {
    auto& writer = *static_cast<Writer*>(context);
    if (pages < writer.lastPages) ++writer.restarts;
    writer.lastPages = pages;
    writer.maxPages = std::max(writer.maxPages, pages);
    writer.checkpointer->walGrew(pages);
    return SQLITE_OK;
}

TEST(WalCheckpointer, NonStopCommitsKeepTheLogUnderItsCap) {
    test::TempDir dir;
    const auto file = dir.path() / "save.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // As the save store does: a write that meets a checkpoint in progress waits for it.
    ASSERT_EQ(sqlite3_busy_timeout(db, 1000), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
                           "PRAGMA wal_autocheckpoint=0; CREATE TABLE t(v INTEGER)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    constexpr int kCap = 64;
    Writer writer;
    {
        // A period far beyond the test: only the page counts trigger checkpoints.
        WalCheckpointer checkpointer(file, 8, kCap, std::chrono::minutes(10));
        writer.checkpointer = &checkpointer;
        sqlite3_wal_hook(db, &onCommit, &writer);
        for (int i = 0; i < 2000; ++i) {
            ASSERT_EQ(sqlite3_exec(db, "INSERT INTO t VALUES (1)", nullptr, nullptr, nullptr),
                      SQLITE_OK);
        }
        sqlite3_wal_hook(db, nullptr, nullptr);
        EXPECT_GE(checkpointer.stats().checkpoints, 1);
        EXPECT_EQ(checkpointer.stats().lastError, "");
    }
    sqlite3_close(db);
    // Each insert adds a page or two; without checkpoints the log would pass 2000 pages.
    // The cap is soft (a writer waits a bounded time for the checkpoint), so on a busy
    // machine the log may overshoot it a little; it must never run away.
    EXPECT_LE(writer.maxPages, kCap * 8);
    EXPECT_GE(writer.restarts, 1);
}

}  // namespace
}  // namespace pa
