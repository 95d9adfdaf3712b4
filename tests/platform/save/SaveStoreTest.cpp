/*
 * Checks SaveStore against real files in a temporary folder, judging it by what a later open, or
 * the raw bytes on disk, still show. Writes and the reads that verify them are often split by
 * closing the store, or by killing a child process, so the values must come from disk. Plain
 * SQLite connections to the same file play the outside world: a foreign program, a newer format, a
 * competing writer, a trigger that refuses a row. Failures must arrive as EngineError with a
 * helpful text and leave earlier values as they were.
 */
#include "platform/save/SaveStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <thread>

#include "platform/core/Error.h"
#include "tests/platform/save/TempDir.h"

namespace pa {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

// gtest builds a new fixture for each test, so every test starts with its own folder and an empty
// warning list.
class SaveStoreTest : public ::testing::Test {
protected:
    // Clears the list first, so `warnings` speaks of the latest open only. A test that needs an
    // older warning has to copy it before calling this again.
    std::unique_ptr<SaveStore> open() {
        warnings.clear();
        return SaveStore::open(dir.path(), warnings);
    }
    std::filesystem::path file() const { return dir.path() / "save.db"; }

    test::TempDir dir;
    std::vector<std::string> warnings;
};

struct IntCase {
    const char* key;
    int value;
};
struct FloatCase {
    const char* key;
    float value;
};
// Zero and the negative numbers show that no stored value is mistaken for "unset"; min and max are
// the ends of the int range.
const IntCase kInts[] = {{"level", 1},
                         {"zero", 0},
                         {"negative", -42},
                         {"min", std::numeric_limits<int>::min()},
                         {"max", std::numeric_limits<int>::max()}};
// 0.1 and 1/3 have no exact binary form, so any rounding on the way to disk and back would show.
// The others are the edges of the float range: the sign of zero, the smallest subnormal and the
// largest finite values.
const FloatCase kFloats[] = {{"money", 12.75f},
                             {"tenth", 0.1f},
                             {"third", 1.0f / 3.0f},
                             {"negativeZero", -0.0f},
                             {"tiny", std::numeric_limits<float>::denorm_min()},
                             {"huge", std::numeric_limits<float>::max()},
                             {"hugeNegative", -std::numeric_limits<float>::max()}};

// The fallback 7 is none of the stored values, so a missing key cannot pass.
void expectAllValues(const SaveStore& store) {
    for (const auto& c : kInts)
        EXPECT_EQ(store.getInt(c.key, 7), c.value) << c.key;
    for (const auto& c : kFloats) {
        // Compares bits because -0.0f == 0.0f is true, and a plain comparison would miss a lost
        // sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.getFloat(c.key, 7.0f)),
                  std::bit_cast<std::uint32_t>(c.value))
            << c.key;
    }
}

TEST_F(SaveStoreTest, IntsAndFloatsRoundTripExactlyAcrossReopen) {
    {
        auto store = open();
        for (const auto& c : kInts)
            store->setInt(c.key, c.value);
        for (const auto& c : kFloats)
            store->setFloat(c.key, c.value);
        // Checked once through the store that wrote the values and again below after a reopen,
        // which tells a fault in reading back from one in what was saved.
        expectAllValues(*store);
    }
    auto store = open();
    EXPECT_THAT(warnings, IsEmpty());
    expectAllValues(*store);
    const auto entries = store->entries();
    // Five ints and seven floats make twelve entries.
    ASSERT_THAT(entries, SizeIs(std::size(kInts) + std::size(kFloats)));
    // Strictly rising keys prove both the sorted order and that no key is listed twice.
    for (std::size_t i = 1; i < entries.size(); ++i)
        EXPECT_LT(entries[i - 1].key, entries[i].key);
}

TEST_F(SaveStoreTest, ReadingTheOtherKindOrAnUnsetKeyGivesTheFallback) {
    {
        auto store = open();
        store->setInt("level", 3);
        store->setFloat("money", 2.5f);
        // Rewriting a key with the other kind replaces its kind too.
        store->setInt("capacity", 100);
        store->setFloat("capacity", 250.0f);
    }
    auto store = open();
    // Every fallback here differs from the value stored under its key, so a converted value (3
    // read as 3.0) would be caught.
    EXPECT_EQ(store->getFloat("level", 9.5f), 9.5f);
    EXPECT_EQ(store->getInt("money", 4), 4);
    // Gives the fallback and not the earlier 100: one key holds one value of one kind.
    EXPECT_EQ(store->getInt("capacity", -1), -1);
    EXPECT_EQ(store->getFloat("capacity", -1.0f), 250.0f);
    EXPECT_EQ(store->getInt("unset", 1), 1);
    EXPECT_EQ(store->getFloat("unset", 200.0f), 200.0f);
}

TEST_F(SaveStoreTest, ClearRemovesEveryKeyDurably) {
    {
        auto store = open();
        store->setInt("level", 5);
        store->setFloat("money", 3.0f);
        store->clear();
        EXPECT_EQ(store->getInt("level", 1), 1);
        // Written after the clear, so the reopened store must hold this key and nothing from
        // before.
        store->setInt("tree", 2);
    }
    auto store = open();
    ASSERT_THAT(store->entries(), SizeIs(1));
    EXPECT_EQ(store->entries()[0].key, "tree");
}

TEST_F(SaveStoreTest, KilledProcessKeepsEveryWrite) {
    // The child never runs a destructor: no final checkpoint, no close.
    EXPECT_EXIT(
        {
            std::vector<std::string> ignored;
            auto store = SaveStore::open(dir.path(), ignored);
            store->setInt("level", 8);
            for (int i = 0; i < 500; ++i)
                store->setFloat("money", static_cast<float>(i) + 0.5f);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    auto store = open();
    EXPECT_EQ(store->getInt("level", 1), 8);
    // The last of the 500 writes has i = 499, which stores 499.5.
    EXPECT_EQ(store->getFloat("money", 0.0f), 499.5f);
}

TEST_F(SaveStoreTest, QuietPeriodCheckpointMovesSavesIntoTheDatabaseFile) {
    auto store = open();
    store->setInt("level", 4);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Polls, so the test goes on soon after the first checkpoint; the 20 seconds only limit how
    // long a failing run takes.
    while (store->checkpointStats().checkpoints == 0 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_GE(store->checkpointStats().checkpoints, 1);
    // The database file alone, without its log, must now hold the save.
    test::TempDir copy;
    // The store is still open during the copy, so it cannot be closing it that moved the save into
    // the file.
    std::filesystem::copy_file(file(), copy.path() / "save.db");
    std::vector<std::string> copyWarnings;
    auto copied = SaveStore::open(copy.path(), copyWarnings);
    EXPECT_THAT(copyWarnings, IsEmpty());
    EXPECT_EQ(copied->getInt("level", 1), 4);
}

// Uses EXPECT because gtest's ASSERT macros return without a value and so do not compile in a
// function that returns a string. The bytes are read after the close, when SQLite has finished
// with the file.
std::string makeForeignDatabase(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    return test::readBytes(file);
}

// Fills a store with keys of a little over 100 characters, so it spans many pages, then cuts the
// file to half its size. The cut bytes are returned for comparison with the file that is moved
// aside.
std::string makeTruncatedStore(const std::filesystem::path& dataDir) {
    {
        std::vector<std::string> ignored;
        auto store = SaveStore::open(dataDir, ignored);
        for (int i = 0; i < 400; ++i)
            store->setInt(std::string(100, 'k') + std::to_string(i), i);
    }
    const std::string whole = test::readBytes(dataDir / "save.db");
    const std::string half = whole.substr(0, whole.size() / 2);
    test::writeBytes(dataDir / "save.db", half);
    return half;
}

// The cases run one after another in the same folder, so each also checks that the files set aside
// by earlier cases are still there, unchanged.
TEST_F(SaveStoreTest, InvalidFileIsMovedAsideKeptAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::string (*make)(const std::filesystem::path& dataDir);
        // A cut-off store keeps the values on the pages that are left.
        bool keepsSome = false;
    };
    const Case cases[] = {
        {"garbage",
         [](const std::filesystem::path& d) {
             const std::string bytes = "this is no database\n" + std::string(5000, '\x7f');
             test::writeBytes(d / "save.db", bytes);
             return bytes;
         }},
        {"truncated", makeTruncatedStore, true},
        {"another program's database",
         [](const std::filesystem::path& d) { return makeForeignDatabase(d / "save.db"); }},
    };
    // Path and expected bytes of each file set aside so far.
    std::vector<std::pair<std::filesystem::path, std::string>> kept;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = c.make(dir.path());
        auto store = open();
        ASSERT_THAT(warnings, SizeIs(1));
        // Copied now because open() below empties the list.
        const std::string warning = warnings[0];
        const auto salvaged = store->entries();
        EXPECT_EQ(salvaged.empty(), !c.keepsSome);
        // The value is enough to rebuild its key: 12 must stand under a hundred k's followed by
        // "12". A salvaged value paired with the wrong key would fail.
        for (const auto& e : salvaged)
            EXPECT_EQ(std::string(100, 'k') + std::to_string(e.intValue), e.key);
        // Clearing and writing show that the replacement is a working store, not just a readable
        // one.
        store->clear();
        store->setInt("level", 2);
        store.reset();
        EXPECT_EQ(open()->getInt("level", 1), 2);
        EXPECT_THAT(warnings, IsEmpty());

        // The warning names both files; the kept one holds the old bytes, earlier ones stay.
        std::filesystem::path aside;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            const auto name = entry.path().filename().string();
            // SQLite's own log files can carry the same marker in their names and are not the kept
            // original.
            if (name.find(".corrupt-") == std::string::npos || name.ends_with("-wal") ||
                name.ends_with("-shm")) {
                continue;
            }
            bool known = false;
            // Whatever is not yet in `kept` is the file that this case set aside.
            for (const auto& [path, content] : kept)
                known = known || path == entry.path();
            if (!known) aside = entry.path();
        }
        ASSERT_FALSE(aside.empty());
        // The space after the name matters: the path alone would also match inside a longer name
        // that begins with it.
        EXPECT_THAT(warning, HasSubstr(file().string() + " "));
        EXPECT_THAT(warning, HasSubstr(aside.string()));
        kept.emplace_back(aside, bytes);
        for (const auto& [path, content] : kept)
            EXPECT_EQ(test::readBytes(path), content) << path;
        // Clears the place for the next case, which makes its own save.db there.
        std::filesystem::remove(file());
    }
}

TEST_F(SaveStoreTest, StoreOfANewerFormatIsAnErrorAndStaysInPlace) {
    open()->setInt("level", 9);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    // Raises only the version number in the header; tables and values stay as they were.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version=2", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // Taken after the connection is closed, so a later difference can only come from the refused
    // open.
    const std::string before = test::readBytes(file());
    try {
        open();
        // FAIL returns from the test and does not throw, so the handler below cannot swallow it.
        FAIL() << "opened a store of a newer format";
    } catch (const EngineError& error) {
        EXPECT_THAT(error.what(), HasSubstr(file().string()));
        EXPECT_THAT(error.what(), HasSubstr("newer"));
    }
    EXPECT_EQ(test::readBytes(file()), before);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_THAT(entry.path().string(), Not(HasSubstr("corrupt"))) << "moved a valid store";
    }
}

// SQLite takes a file of zero bytes for a new, empty database, so this is no damage and nothing is
// moved aside.
TEST_F(SaveStoreTest, EmptyFileIsAFreshStoreWithoutWarning) {
    test::writeBytes(file(), "");
    auto store = open();
    EXPECT_THAT(warnings, IsEmpty());
    store->setInt("level", 3);
    EXPECT_EQ(store->getInt("level", 1), 3);
}

TEST_F(SaveStoreTest, UnwritableFolderIsAClearError) {
    test::writeBytes(dir.path() / "plain-file", "x");
    // No folder can be made beneath a regular file, whatever rights the user has, so this fails
    // even for root, where permission bits would not.
    const auto bad = dir.path() / "plain-file" / "data";
    try {
        SaveStore::open(bad, warnings);
        FAIL() << "opened a store under a regular file";
    } catch (const EngineError& error) {
        EXPECT_THAT(error.what(), HasSubstr(bad.string()));
    }
}

TEST_F(SaveStoreTest, FailedWriteIsReportedAndLeavesTheValueUnchanged) {
    auto store = open();
    store->setInt("level", 1);
    for (const float notFinite : {std::nanf(""), std::numeric_limits<float>::infinity(),
                                  -std::numeric_limits<float>::infinity()}) {
        EXPECT_THROW(store->setFloat("money", notFinite), EngineError);
        // The valid value comes first in the batch; had it been stored before the bad one was
        // noticed, "level" would no longer be 1 below.
        const SaveWrite batch[] = {SaveWrite::ofInt("level", 5),
                                   SaveWrite::ofFloat("money", notFinite)};
        EXPECT_THROW(store->setAll(batch), EngineError);
    }
    EXPECT_EQ(store->getFloat("money", -1.0f), -1.0f);

    // Another connection holding the write lock makes the commit fail after the busy timeout.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without needing a write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    try {
        store->setInt("level", 2);
        ADD_FAILURE() << "a write under another writer's lock reported success";
    } catch (const EngineError& error) {
        EXPECT_THAT(error.what(), HasSubstr("level"));
        EXPECT_THAT(error.what(), HasSubstr("locked"));
    }
    // Still 1 after both kinds of failure, the refused batches that asked for 5 and the locked-out
    // write of 2.
    EXPECT_EQ(store->getInt("level", 0), 1);
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    // The same store must work again once the lock is gone; a failed write may not leave it stuck
    // in a transaction.
    store->setInt("level", 2);
    store.reset();
    EXPECT_EQ(open()->getInt("level", 0), 2);
}

TEST_F(SaveStoreTest, BatchStoresEveryValueOrNone) {
    auto store = open();
    store->setFloat("money", 100.0f);
    const SaveWrite upgrade[] = {SaveWrite::ofFloat("money", 40.0f), SaveWrite::ofInt("blade", 2)};
    store->setAll(upgrade);

    // A failure at the second value of a batch, after the first was written.
    const auto sql = [&](const char* statement) {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(other, statement, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
    };
    sql("CREATE TRIGGER refuse BEFORE INSERT ON store WHEN NEW.key = 'employee' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // "employNeeded" passes the trigger and "employee" is refused, so the batch breaks with its
    // first value already written.
    const SaveWrite hire[] = {SaveWrite::ofFloat("employNeeded", 200.0f),
                              SaveWrite::ofInt("employee", 1)};
    try {
        store->setAll(hire);
        ADD_FAILURE() << "a refused batch reported success";
    } catch (const EngineError& error) {
        EXPECT_THAT(error.what(), HasSubstr("employee"));
    }
    // The fallback shows that the first value was rolled back with the second.
    EXPECT_EQ(store->getFloat("employNeeded", -1.0f), -1.0f);
    // Removed before the reopen, which must find an ordinary store and give no warning.
    sql("DROP TRIGGER refuse");

    store.reset();
    store = open();
    EXPECT_THAT(warnings, IsEmpty());
    EXPECT_EQ(store->getFloat("money", 0.0f), 40.0f);
    EXPECT_EQ(store->getInt("blade", 1), 2);
    EXPECT_EQ(store->getFloat("employNeeded", -1.0f), -1.0f);
    EXPECT_EQ(store->getInt("employee", -1), -1);
}

// Each case puts one odd thing where the store or its log belongs; open must name that path in its
// error, leave the thing as it is and create nothing next to it.
TEST_F(SaveStoreTest, StoreFileThatIsNotARegularFileIsRefusedAndLeftAlone) {
    const struct {
        const char* name;
        const char* file;
        void (*make)(const std::filesystem::path& at);
    } cases[] = {
        {"a link to a device", "save.db",
         [](const std::filesystem::path& at) { std::filesystem::create_symlink("/dev/null", at); }},
        {"a folder", "save.db",
         [](const std::filesystem::path& at) { std::filesystem::create_directory(at); }},
        {"a FIFO", "save.db", [](const std::filesystem::path& at) { mkfifo(at.c_str(), 0600); }},
        {"a log that is a link", "save.db-wal",
         [](const std::filesystem::path& at) { std::filesystem::create_symlink("/dev/null", at); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir data;
        const auto at = data.path() / c.file;
        c.make(at);
        // symlink_status looks at the link itself; status would follow it and report the device
        // behind it.
        const auto type = std::filesystem::symlink_status(at).type();
        try {
            SaveStore::open(data.path(), warnings);
            ADD_FAILURE() << "opened a store over " << c.name;
        } catch (const EngineError& error) {
            EXPECT_THAT(error.what(), HasSubstr(at.string()));
            EXPECT_THAT(error.what(), HasSubstr("not a regular file"));
        }
        EXPECT_EQ(std::filesystem::symlink_status(at).type(), type);
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(data.path()))
            ++files;
        // The one entry is what the case made. For the linked log this also means that no save.db
        // was created before the refusal.
        EXPECT_EQ(files, 1u) << "made files beside it";
    }
}

}  // namespace
}  // namespace pa
