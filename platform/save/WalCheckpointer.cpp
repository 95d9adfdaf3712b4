#include "platform/save/WalCheckpointer.h"

#include "platform/save/detail/Sqlite.h"

namespace pa {

WalCheckpointer::WalCheckpointer(const std::filesystem::path& file, int pageThreshold,
                                 int hardCapPages, std::chrono::milliseconds period)
    : connection_(std::make_unique<sqlite::Connection>(file, false)),
      pageThreshold_(pageThreshold),
      hardCapPages_(hardCapPages),
      period_(period) {
    // This connection never writes rows, but keep it from checkpointing by itself anyway.
    connection_->exec("PRAGMA wal_autocheckpoint=0");
    // A connection opens the log only at its first read; until then a checkpoint on it
    // silently does nothing.
    connection_->queryText("PRAGMA schema_version");
    thread_ = std::thread([this] { run(); });
}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void WalCheckpointer::walGrew(int pages) {
    std::unique_lock lock(mutex_);
    // Fewer pages than last time: the log started over from its head.
    if (pages < lastPages_) baselinePages_ = 0;
    lastPages_ = pages;
    dirty_ = true;
    if (pages - baselinePages_ >= pageThreshold_ && !due_) {
        due_ = true;
        wake_.notify_one();
    }
    if (pages < hardCapPages_ || stop_) return;
    // Wait for a checkpoint that starts after this commit; with no commit during it, it
    // copies everything and the next commit restarts the log.
    const int needed = started_ + 1;
    due_ = true;
    ++stats_.catchUps;
    wake_.notify_one();
    finished_.wait_for(lock, kCatchUpTimeout, [&] { return stats_.checkpoints >= needed; });
}

CheckpointStats WalCheckpointer::stats() const {
    std::lock_guard lock(mutex_);
    return stats_;
}

void WalCheckpointer::run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        wake_.wait_for(lock, period_, [this] { return stop_ || due_; });
        if (stop_) break;
        if (!due_ && !dirty_) continue;
        due_ = dirty_ = false;
        ++started_;
        lock.unlock();
        checkpointOnce();
        lock.lock();
    }
}

void WalCheckpointer::checkpointOnce() {
    int logPages = 0;
    int copiedPages = 0;
    const int rc = sqlite3_wal_checkpoint_v2(connection_->get(), "main", SQLITE_CHECKPOINT_PASSIVE,
                                             &logPages, &copiedPages);
    {
        std::lock_guard lock(mutex_);
        ++stats_.checkpoints;
        // BUSY means another connection is checkpointing right now, which does our work.
        if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
            stats_.lastError = "checkpoint of " + connection_->file().string() +
                               " failed: " + sqlite3_errmsg(connection_->get());
            // Try again at the next period rather than leave the log growing.
            dirty_ = true;
        } else if (logPages >= 0) {
            baselinePages_ = logPages;
        }
    }
    finished_.notify_all();
}

}  // namespace pa
