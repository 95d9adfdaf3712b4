/*
 * File-level groundwork for replacing and sharing a save store: checking what sits at a path,
 * making renames last through a power cut, and holding a lock between processes. renameDurably
 * renames and then syncs the folder, since a rename is an entry in the folder and not in the file.
 * StoreLock opens its file once and keeps the descriptor for life; hold can be called repeatedly
 * on it to take or change the lock.
 */
#include "platform/save/detail/StoreFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include "platform/core/Error.h"

namespace pa {

namespace {

#ifndef __EMSCRIPTEN__
constexpr std::chrono::milliseconds kLockRetryPause{5};
#endif

std::string kindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

}  // namespace

void requireRegularOrAbsent(const std::filesystem::path& file) {
    struct stat st {};
    // lstat looks at the link itself, so a symbolic link is refused even when it points to a
    // regular file.
    if (lstat(file.c_str(), &st) != 0) {
        if (errno == ENOENT) return;
        throw EngineError("cannot inspect save store file " + file.string() + ": " +
                          std::strerror(errno));
    }
    if (S_ISREG(st.st_mode)) return;
    throw EngineError("save store file " + file.string() + " is " + kindOf(st.st_mode) +
                      ", not a regular file; move it away (to keep the save elsewhere, point "
                      "--data-dir at another folder)");
}

void syncFolder(const std::filesystem::path& dir) {
#ifndef __EMSCRIPTEN__
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || fsync(fd) != 0) {
        // Saved before close, which may overwrite errno.
        const int error = errno;
        if (fd >= 0) close(fd);
        throw EngineError("cannot sync data folder " + dir.string() + ": " + std::strerror(error));
    }
    close(fd);
#else
    (void)dir;
#endif
}

void renameDurably(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error) {
        throw EngineError("cannot rename " + from.string() + " to " + to.string() + ": " +
                          error.message());
    }
    // Only the target's folder is synced, which covers both names when the rename stays inside one
    // folder, as in repair().
    syncFolder(to.parent_path());
}

StoreLock::StoreLock(const std::filesystem::path& file) : file_(file) {
    requireRegularOrAbsent(file);
    // O_NOFOLLOW makes the open fail if a symbolic link appeared after the check above.
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd_ < 0) {
        throw EngineError("cannot open save store lock " + file.string() + ": " +
                          std::strerror(errno));
    }
}

StoreLock::~StoreLock() {
    // Closing the file releases the lock.
    if (fd_ >= 0) close(fd_);
}

StoreLock::StoreLock(StoreLock&& other) noexcept : file_(std::move(other.file_)), fd_(other.fd_) {
    // Leaves the moved-from object without a descriptor, so its destructor cannot close the file
    // and drop the lock.
    other.fd_ = -1;
}

// False means no lock is held, not even one from an earlier call.
bool StoreLock::hold(Mode mode, std::chrono::steady_clock::time_point deadline,
                     const char* waitingFor) {
#ifndef __EMSCRIPTEN__
    // Converting a held lock is not atomic either way; giving it up first keeps two copies
    // that both want to upgrade from waiting on each other.
    flock(fd_, LOCK_UN);
    // LOCK_NB makes flock return at once, so the loop can keep to the deadline.
    const int operation = (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    while (flock(fd_, operation) != 0) {
        // Some network file systems offer no locks: the store still works, unguarded.
        if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS) return false;
        if (errno != EWOULDBLOCK && errno != EINTR) {
            throw EngineError("cannot lock " + file_.string() + ": " + std::strerror(errno));
        }
        // Checked only after a failed try, so a deadline already past still gets one attempt. With
        // 12 ms left, tries come at about 0, 5, 10 and 15 ms, and the last one throws.
        if (std::chrono::steady_clock::now() > deadline) {
            throw EngineError("save store lock " + file_.string() +
                              " is still held: " + waitingFor);
        }
        std::this_thread::sleep_for(kLockRetryPause);
    }
    return true;
#else
    // The browser runs one page on its own copy of the folder.
    (void)mode;
    (void)deadline;
    (void)waitingFor;
    return true;
#endif
}

}  // namespace pa
