// Two copies of the game on one save store: each must wait its turn, never fail.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Error.h"
#include "platform/save/SaveStore.h"
#include "tests/platform/save/DamagedStore.h"
#include "tests/platform/save/TempDir.h"

namespace pa {
namespace {

// Runs `body` in `copies` child processes released together; true when every one exited 0.
template <class Body>
bool inProcessesAtOnce(int copies, Body body) {
    // The pipe is the starting gate: children block reading it, and when the last write end closes
    // they all see end of file together.
    int gate[2];
    if (pipe(gate) != 0) return false;
    std::vector<pid_t> children;
    for (int c = 0; c < copies; ++c) {
        const pid_t pid = fork();
        if (pid == 0) {
            // Each child must drop its inherited write end, or its own copy would keep the pipe
            // open and its read would never return.
            close(gate[1]);
            char go;
            // Blocks until the parent closes its end.
            (void)!read(gate[0], &go, 1);
            int rc = 0;
            // A failed gtest check in a child would not reach the parent, so bodies report trouble
            // by throwing EngineError, which becomes exit code 1.
            try {
                body(c);
            } catch (const EngineError& e) {
                std::fprintf(stderr, "copy %d: %s\n", c, e.what());
                rc = 1;
            }
            // Ends the child here, so it never returns into the test and runs the rest of it a
            // second time.
            std::_Exit(rc);
        }
        children.push_back(pid);
    }
    close(gate[0]);
    close(gate[1]);
    bool ok = true;
    for (pid_t pid : children) {
        int status = 0;
        // Waits for every child even after one has failed, leaving none behind. A child killed by
        // a signal counts as a failure as well.
        waitpid(pid, &status, 0);
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return ok;
}

TEST(SaveSharing, FirstLaunchesAtOnceBothSucceed) {
    for (int round = 0; round < 10; ++round) {
        test::TempDir dir;
        EXPECT_TRUE(inProcessesAtOnce(2, [&](int copy) {
            std::vector<std::string> warnings;
            SaveStore::open(dir.path(), warnings)->setInt("copy" + std::to_string(copy), 1);
            if (!warnings.empty()) throw EngineError(warnings[0]);
        }));
        std::vector<std::string> warnings;
        auto store = SaveStore::open(dir.path(), warnings);
        // Each copy stored 1 under its own key, and a lost write reads as 0, so only two surviving
        // writes add up to 2.
        EXPECT_EQ(store->getInt("copy0", 0) + store->getInt("copy1", 0), 2);
    }
}

TEST(SaveSharing, SecondWriterWaitsForTheFirst) {
    test::TempDir dir;
    std::vector<std::string> warnings;
    // Creates the store beforehand, so the children compete over writes and not over its creation.
    SaveStore::open(dir.path(), warnings);
    constexpr int kWrites = 3000;
    EXPECT_TRUE(inProcessesAtOnce(2, [&](int copy) {
        std::vector<std::string> warnings;
        auto store = SaveStore::open(dir.path(), warnings);
        const std::string key = "copy" + std::to_string(copy);
        for (int i = 1; i <= kWrites; ++i)
            store->setInt(key, i);
    }));
    auto store = SaveStore::open(dir.path(), warnings);
    // Each copy counts up to 3000 on its own key, so the final number shows that its last write
    // landed.
    EXPECT_EQ(store->getInt("copy0", 0), kWrites);
    EXPECT_EQ(store->getInt("copy1", 0), kWrites);
}

TEST(SaveSharing, CopiesStartingAtOnceOnADamagedStoreAllKeepEveryValue) {
    constexpr int kCount = 200;
    for (int round = 0; round < 5; ++round) {
        test::TempDir dir;
        test::writeDamagedStore(dir.path(), kCount);
        EXPECT_TRUE(inProcessesAtOnce(3, [&](int) {
            std::vector<std::string> warnings;
            auto store = SaveStore::open(dir.path(), warnings);
            // Counted inside each child, so a copy that opened an empty or half-filled store while
            // another was repairing it fails the round.
            const int kept = test::damagedValuesKept(*store, kCount);
            if (kept != kCount) throw EngineError("kept " + std::to_string(kept) + " values");
        }));
        // One copy repaired the store; the others waited and opened the repaired one.
        EXPECT_EQ(test::filesNamed(dir.path(), ".corrupt-"), 1);
        std::vector<std::string> warnings;
        EXPECT_EQ(test::damagedValuesKept(*SaveStore::open(dir.path(), warnings), kCount), kCount);
        // The repaired store opens like any other, with no second warning.
        EXPECT_TRUE(warnings.empty());
    }
}

}  // namespace
}  // namespace pa
