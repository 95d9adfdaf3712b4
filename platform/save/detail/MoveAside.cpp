#include "platform/save/detail/MoveAside.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Error.h"
#include "platform/core/TimeStamp.h"
#include "platform/save/detail/StoreSchema.h"

namespace pa {

namespace {

// Returns 0, or the errno of the failure (EEXIST when `to` is taken).
int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifndef __EMSCRIPTEN__
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // Some file systems (and the browser's, one page alone in it) lack the atomic form;
    // check first, which is as good without rivals.
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(to, error))) return EEXIST;
    if (std::rename(from.c_str(), to.c_str()) == 0) return 0;
    return errno;
}

}  // namespace

std::filesystem::path moveAside(const std::filesystem::path& file) {
    // The first of the files present picks the free name; the others follow under it. Only
    // the logs are left when a move was cut short after the database itself.
    std::vector<std::string> present;
    for (const char* part : {"", "-wal", "-shm"}) {
        std::error_code missing;
        if (std::filesystem::exists(
                std::filesystem::symlink_status(withSuffix(file, part), missing)))
            present.emplace_back(part);
    }
    if (present.empty()) return {};
    const std::string base = file.string() + ".corrupt-" + localTimeStamp();
    for (int attempt = 1;; ++attempt) {
        const std::filesystem::path aside(attempt == 1 ? base
                                                       : base + "-" + std::to_string(attempt));
        const auto from = withSuffix(file, present[0]);
        const int error = renameNoReplace(from, withSuffix(aside, present[0]));
        if (error == EEXIST) continue;
        if (error != 0) {
            throw EngineError("cannot move damaged save store " + from.string() + " to " +
                              withSuffix(aside, present[0]).string() + ": " + std::strerror(error));
        }
        for (std::size_t i = 1; i < present.size(); ++i) {
            const auto log = withSuffix(file, present[i]);
            const int logError = renameNoReplace(log, withSuffix(aside, present[i]));
            if (logError != 0) {
                throw EngineError("cannot move log " + log.string() + " of damaged save store to " +
                                  withSuffix(aside, present[i]).string() + ": " +
                                  std::strerror(logError));
            }
        }
        return aside;
    }
}

}  // namespace pa
