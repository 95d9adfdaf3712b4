// Copies the save store's write-ahead log back into the database file on a thread of its
// own. A checkpoint inside a commit stalled a frame by 13-17 ms; here commits only append to
// the log, and this thread runs PASSIVE checkpoints (they never wait for, nor block, a
// writer) after every `pageThreshold` new log pages, or after a quiet period following any
// write. The next commit after a checkpoint that caught up starts the log over from its head.
//
// A checkpoint takes a few disk syncs, so a writer that commits faster than that for long
// never leaves it caught up and the log grows. Past `hardCapPages` the writer therefore waits
// (at most kCatchUpTimeout) for one full checkpoint, which bounds the log file. One save per
// frame never comes near it. Internal to platform/save.
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace pa {

namespace sqlite {
class Connection;
}

struct CheckpointStats {
    // Checkpoints run by the thread.
    int checkpoints = 0;
    // Times a writer waited at the hard cap.
    int catchUps = 0;
    // The last failure's message, empty when none. A failed checkpoint loses nothing: the
    // pages stay in the log and the next one retries.
    std::string lastError;
};

class WalCheckpointer {
public:
    static constexpr std::chrono::milliseconds kCatchUpTimeout{200};

    // Opens its own connection to `file`, which must already be a store in WAL mode.
    // [Limit: 1 <= pageThreshold < hardCapPages]; `period` is the longest time a written page
    // waits for its checkpoint.
    WalCheckpointer(const std::filesystem::path& file, int pageThreshold, int hardCapPages,
                    std::chrono::milliseconds period);
    // Stops and joins the thread; a checkpoint under way finishes first.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Called by the writer after each commit with the log's size in pages. Takes a mutex that
    // the thread holds only to read and set its counters, never across a checkpoint; waits
    // only at the hard cap.
    void walGrew(int pages);
    CheckpointStats stats() const;

private:
    void run();
    void checkpointOnce();

    std::unique_ptr<sqlite::Connection> connection_;
    const int pageThreshold_;
    const int hardCapPages_;
    const std::chrono::milliseconds period_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    bool stop_ = false;
    bool due_ = false;
    bool dirty_ = false;
    // Log pages at the end of the last checkpoint; new pages are counted from here.
    int baselinePages_ = 0;
    int lastPages_ = 0;
    int started_ = 0;
    CheckpointStats stats_;
    std::thread thread_;
};

}  // namespace pa
