#include "app/ReplaceFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace app {

namespace {

// Symbolic links followed before giving up, as the system's own limit (ELOOP).
constexpr int kMaxLinks = 40;

// The file that writing `file` should replace: `file` itself, or the end of its chain of
// symbolic links. Empty with `why` set when the chain does not end.
std::string linkTarget(const std::string& file, std::string& why) {
    std::string path = file;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0) {
            why = std::strerror(errno);
            return "";
        }
        target.resize(static_cast<std::size_t>(n));
        // A relative link is relative to the folder holding it.
        if (!target.empty() && target[0] != '/') {
            const std::size_t slash = path.rfind('/');
            if (slash != std::string::npos) target = path.substr(0, slash + 1) + target;
        }
        path = target;
    }
    why = std::strerror(ELOOP);
    return "";
}

}  // namespace

std::string notRegularFile(const std::string& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return "";
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISFIFO(st.st_mode)) return "a FIFO";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    return "not a regular file";
}

std::string replaceFile(const std::string& name, std::string_view bytes) {
    std::string why;
    const std::string file = linkTarget(name, why);
    if (file.empty()) return why;
    if (const std::string kind = notRegularFile(file); !kind.empty())
        return "it is " + kind + ", not a regular file";
    std::string temp = file + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return std::strerror(errno);
    const auto abandon = [&](int error, bool open) {
        if (open) ::close(fd);
        ::unlink(temp.c_str());
        return std::string(std::strerror(error));
    };
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return abandon(n < 0 ? errno : ENOSPC, true);
        done += static_cast<std::size_t>(n);
    }
    // mkstemp makes the file 0600.
    if (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0) return abandon(errno, true);
    if (::close(fd) != 0) return abandon(errno, false);
    if (std::rename(temp.c_str(), file.c_str()) != 0) return abandon(errno, false);
    return "";
}

}  // namespace app
