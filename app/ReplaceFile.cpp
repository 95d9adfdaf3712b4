/*
 * Writes the bytes to a temporary file and renames it into place; a step that fails after creation
 * goes through one cleanup that removes the temporary file.
 */
#include "app/ReplaceFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace app {

std::string replaceFile(const std::string& file, std::string_view bytes) {
    std::string temp = file + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return std::strerror(errno);
    // The error number comes in as an argument, read before close and unlink can change errno.
    const auto abandon = [&](int error, bool open) {
        if (open) ::close(fd);
        ::unlink(temp.c_str());
        return std::string(std::strerror(error));
    };
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes sets no errno, so it counts as a full disk instead of looping
        // forever.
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
