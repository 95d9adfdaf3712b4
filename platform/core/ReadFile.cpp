/*
 * Reads a whole file into a string through one descriptor: open, check kind and size, then read to
 * the end. Each failure leaves as a ReadFileError whose reason tells a missing file from an
 * oversized or refused one. The descriptor's holder closes it on return and on throw alike.
 */
#include "platform/core/ReadFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pa {

const char* fileKindName(unsigned mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
}

namespace {

// Closes the descriptor on every way out.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::string readRegularFile(const std::filesystem::path& file, std::size_t maxBytes,
                            const std::string& label) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    Fd in{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (in.fd < 0) {
        // Saved first, since building the message may itself change errno.
        const int err = errno;
        throw ReadFileError(
            label + ": cannot open: " + std::strerror(err),
            err == ENOENT ? ReadFileError::Reason::Missing : ReadFileError::Reason::Refused);
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so the checks hold for the very file read below even
    // if the path is replaced meanwhile.
    if (::fstat(in.fd, &st) != 0)
        throw ReadFileError(label + ": cannot read: " + std::strerror(errno),
                            ReadFileError::Reason::Refused);
    if (!S_ISREG(st.st_mode))
        throw ReadFileError(label + ": not a regular file (" + fileKindName(st.st_mode) + ")",
                            ReadFileError::Reason::Refused);
    const std::string tooLarge =
        label + ": file larger than " + std::to_string(maxBytes) + " bytes";
    // Checked before the reserve, which thus never asks for more than maxBytes; a file of exactly
    // maxBytes passes.
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        throw ReadFileError(tooLarge, ReadFileError::Reason::TooLarge);
    std::string text;
    text.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in.fd, buffer, sizeof buffer);
        if (n < 0) {
            // A signal came before any byte was read, so nothing is lost by asking again.
            if (errno == EINTR) continue;
            throw ReadFileError(label + ": cannot read: " + std::strerror(errno),
                                ReadFileError::Reason::Refused);
        }
        if (n == 0) break;
        // The file may have grown since fstat.
        if (text.size() + static_cast<std::size_t>(n) > maxBytes)
            throw ReadFileError(tooLarge, ReadFileError::Reason::TooLarge);
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

}  // namespace pa
