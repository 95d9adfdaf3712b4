// A damaged save store keeps every value that still reads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/save/SaveStore.h"
#include "platform/save/detail/StorePages.h"
#include "platform/save/detail/StoreSchema.h"
#include "tests/platform/save/DamagedStore.h"
#include "tests/platform/save/TempDir.h"

namespace pa {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

// Each key is 64 characters, so 400 of them hold 25,600 bytes of key text, at least fifty blocks
// of 512 bytes.
constexpr int kKeys = 400;

// Adding 1000 keeps the number at four digits for these indexes (0 gives 1000, 399 gives 1399), so
// the keys have one length and their text order matches the order of i.
std::string keyOf(int i) {
    // Long keys spread the table over many pages.
    return std::string(60, 'k') + std::to_string(1000 + i);
}

// Edits the file over a plain SQLite connection, past SaveStore and its checks. A failed open ends
// only this helper, because ASSERT_EQ just returns from the function it stands in.
void runSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

void smashMiddlePage(const std::filesystem::path& file) {
    const auto size = std::filesystem::file_size(file);
    // Opening for both reading and writing keeps the existing bytes; std::ios::out alone would
    // empty the file first.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    // Integer division rounds the offset down to a multiple of 512, so exactly one block is
    // overwritten. A file of 30,000 bytes has 58 whole blocks, half of that is 29, and the write
    // starts at 14,848.
    f.seekp(static_cast<std::streamoff>(size / 512 / 2 * 512));
    f << std::string(512, '\xab');
}

// A key long enough to spill onto an overflow page.
const std::string kLongKey(300, 'x');

// Each case builds a sound store, damages the closed file, and opens it again, which must repair
// it. The cases share one set of checks, with `lost` and `losesPage` choosing what the warning and
// the surviving values must look like.
TEST(SaveSalvage, DamagedStoreKeepsEveryReadableValueAndTellsThePlayerOnce) {
    const struct {
        const char* name;
        void (*damage)(const std::filesystem::path& file);
        // The count the warning gives as "N could not be read" (0: none is named).
        int lost;
        // A whole page is gone: some values are lost, how many cannot be known.
        bool losesPage;
    } cases[] = {
        {"a row out of range",
         [](const std::filesystem::path& f) {
             // The number is 2^40, which fits SQLite's 64-bit integers but not a 32-bit int, so
             // the row is stored yet cannot be handed back through getInt.
             runSql(f, "INSERT INTO store VALUES ('huge', 0, 1099511627776)");
         },
         1, false},
        {"a real beyond the float range",
         [](const std::filesystem::path& f) {
             // 1e300 is an ordinary double for SQLite but far above the largest float, about
             // 3.4e38.
             runSql(f, "INSERT INTO store VALUES ('far', 1, 1e300)");
         },
         1, false},
        {"an extra table",
         [](const std::filesystem::path& f) { runSql(f, "CREATE TABLE extra(x)"); }, 0, false},
        {"a bad page", smashMiddlePage, 0, true},
        {"a one-byte change in the schema text", test::misspellSchema, 0, false},
        {"a misspelt function in the schema's check",
         [](const std::filesystem::path& f) {
             std::string bytes = test::readBytes(f);
             // Turns the final f of "typeof" into g. The text keeps its length, so the record
             // around it stays well formed and only the meaning of the statement breaks.
             bytes[bytes.find("typeof") + 5] = 'g';
             test::writeBytes(f, bytes);
         },
         0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const auto file = dir.path() / "save.db";
        std::vector<std::string> warnings;
        {
            auto store = SaveStore::open(dir.path(), warnings);
            for (int i = 0; i < kKeys; ++i)
                store->setInt(keyOf(i), i);
            store->setFloat("money", 12.5f);
            store->setInt(kLongKey, 7);
        }
        // The block above has ended, so its store is destroyed before the file is edited.
        c.damage(file);

        auto store = SaveStore::open(dir.path(), warnings);
        ASSERT_THAT(warnings, SizeIs(1));
        EXPECT_THAT(warnings[0], HasSubstr("into a fresh store"));
        // A count of 0 means the phrase must be missing altogether, not that it says "0 could not
        // be read".
        if (c.lost > 0)
            EXPECT_THAT(warnings[0],
                        HasSubstr(", " + std::to_string(c.lost) + " could not be read"));
        else
            EXPECT_THAT(warnings[0], Not(HasSubstr("could not be read")));
        EXPECT_EQ(warnings[0].find("unreadable page") != std::string::npos, c.losesPage);
        int kept = 0;
        for (int i = 0; i < kKeys; ++i) {
            // Stored values run from 0 to 399, so -1 can only mean that the key is gone. A key
            // that is present must still hold its own number.
            const int v = store->getInt(keyOf(i), -1);
            if (v == -1) continue;
            EXPECT_EQ(v, i);
            ++kept;
        }
        if (c.losesPage) {
            // Both ends of the table survive a page lost in the middle.
            EXPECT_GT(kept, kKeys / 4);
            // This is the last of the numbered keys, both in key order and in the order written.
            EXPECT_EQ(store->getInt(keyOf(kKeys - 1), -1), kKeys - 1);
        } else {
            EXPECT_EQ(kept, kKeys);
            EXPECT_EQ(store->getInt(kLongKey, -1), 7);
            // The total is 402: the 400 numbered keys, "money" and the long key. A row added by
            // the damage is not among the copied ones.
            EXPECT_THAT(warnings[0], HasSubstr("copied " + std::to_string(kKeys + 2) +
                                               " saved values into a fresh store"));
        }
        // Holds for the lost page too: "money" sorts after the numbered keys and was written after
        // them, so it lies away from the middle.
        EXPECT_EQ(store->getFloat("money", 0.0f), 12.5f);

        const std::string notice = store->takeNotice();
        EXPECT_THAT(notice, HasSubstr("Your saved progress was damaged."));
        EXPECT_THAT(notice, HasSubstr(".corrupt-"));
        // Taking the notice uses it up, so a second call gives an empty string.
        EXPECT_THAT(store->takeNotice(), IsEmpty());

        // The original stays aside; the fresh store opens cleanly with the values.
        int aside = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            aside += e.path().filename().string().find(".corrupt-") != std::string::npos;
        // At least one rather than exactly one, because this loop, unlike test::filesNamed, also
        // counts names ending in -wal or -shm.
        EXPECT_GE(aside, 1);
        // The repaired store is let go first, so the next open has to find the values on disk, and
        // with no warning it shows that the repair is not done twice.
        store.reset();
        warnings.clear();
        EXPECT_EQ(SaveStore::open(dir.path(), warnings)->getFloat("money", 0.0f), 12.5f);
        EXPECT_THAT(warnings, IsEmpty());
    }
}

TEST(SaveSalvage, CutOffStoreCountsEveryValueItLost) {
    test::TempDir dir;
    std::vector<std::string> warnings;
    {
        auto store = SaveStore::open(dir.path(), warnings);
        // Three rows, so the messages below must name a loss of exactly 3.
        for (const char* key : {"level", "tree", "employee"})
            store->setInt(key, 3);
    }
    // The second page (the table) keeps its header but loses the rows at its end.
    test::writeBytes(dir.path() / "save.db",
                     test::readBytes(dir.path() / "save.db").substr(0, 700));
    auto store = SaveStore::open(dir.path(), warnings);
    ASSERT_THAT(warnings, SizeIs(1));
    // With pages of 512 bytes, 188 bytes of the second page are left. SQLite keeps the cell count
    // and cell pointers at the start of a page and fills in the rows from its end, so the lost
    // rows can still be counted.
    EXPECT_THAT(warnings[0],
                HasSubstr("copied 0 saved values into a fresh store, 3 could not be read"));
    EXPECT_THAT(store->takeNotice(),
                HasSubstr("0 saved values were recovered, 3 could not be read"));
}

// A copy killed with its last saves still in the log: read from the pages, the log's
// committed pages stand over the file's, so the newest values are found, not older ones.
TEST(SaveSalvage, PageReaderTakesTheLogsCommittedPagesOverTheFiles) {
    constexpr int kCount = 50;
    test::TempDir dir;
    {
        // Puts -1 under every key and closes the store. No key gets -1 later, so a value read from
        // an outdated page stands out.
        std::vector<std::string> ignored;
        auto store = SaveStore::open(dir.path(), ignored);
        for (int i = 0; i < kCount; ++i)
            store->setInt(test::damagedKey(i), -1);
    }
    EXPECT_EXIT(
        {
            std::vector<std::string> ignored;
            auto store = SaveStore::open(dir.path(), ignored);
            for (int i = 0; i < kCount; ++i)
                store->setInt(test::damagedKey(i), i);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // Without a log left behind by the killed child, the checks below would not test the reading
    // of one.
    ASSERT_TRUE(std::filesystem::exists(dir.path() / "save.db-wal"));
    test::misspellSchema(dir.path() / "save.db");

    const PageRows rows = readStorePages(dir.path() / "save.db", kApplicationId, 1 << 24);
    ASSERT_TRUE(rows.ours);
    EXPECT_EQ(rows.unreadableCells, 0);
    // Entries with the same key fall together in the map, so its size counts distinct keys. That
    // check comes first because operator[] would quietly add a missing key with the value 0.
    std::map<std::string, int> found;
    for (const auto& e : rows.entries)
        found[e.key] = e.intValue;
    ASSERT_EQ(found.size(), static_cast<std::size_t>(kCount));
    for (int i = 0; i < kCount; ++i)
        EXPECT_EQ(found[test::damagedKey(i)], i);
}

// For each step, a child process starts the repair and dies there; then the parent opens the same
// folder and must end up with every value, one warning and no leftover work files.
TEST(SaveSalvage, RepairKilledBetweenAnyTwoStepsLosesNothing) {
    constexpr int kCount = 50;
    for (const char* step : {"values read", "fresh store written", "fresh store complete",
                             "damaged store moved aside"}) {
        SCOPED_TRACE(step);
        test::TempDir dir;
        test::writeDamagedStore(dir.path(), kCount);
        // Static, so the hook's lambda can use it without a capture.
        static std::string killAt;
        killAt = step;
        // The child dies at once at the step: no destructor, no unwinding, no close.
        EXPECT_EXIT(
            {
                SaveStore::setRepairHookForTests([](std::string_view at) {
                    // EXPECT_EXIT fails if the child gets through open without exiting with 3, so
                    // a step name that the repair never reports cannot pass unnoticed. The hook is
                    // set in the child only and does not touch the parent's open.
                    if (at == killAt) std::_Exit(3);
                });
                std::vector<std::string> ignored;
                SaveStore::open(dir.path(), ignored);
            },
            ::testing::ExitedWithCode(3), "");

        std::vector<std::string> warnings;
        auto store = SaveStore::open(dir.path(), warnings);
        EXPECT_EQ(test::damagedValuesKept(*store, kCount), kCount);
        ASSERT_THAT(warnings, SizeIs(1));
        EXPECT_THAT(store->takeNotice(),
                    HasSubstr("Your saved progress was damaged. 50 saved values were recovered"));
        EXPECT_EQ(test::filesNamed(dir.path(), ".corrupt-"), 1) << "the original is kept once";
        // Names containing ".salva" must be gone once the second open has finished the work of the
        // killed one.
        EXPECT_EQ(test::filesNamed(dir.path(), ".salva"), 0);
    }
}

}  // namespace
}  // namespace pa
