/*
 * Turns a filled-in lookup into one folder by a chain of early returns, and finds the running
 * binary's own folder for such a lookup; a file system error yields an empty path or a skipped
 * candidate, not an exception.
 */
#include "app/ScenesDir.h"

#include <algorithm>

namespace app {

const char* const kInstalledScenesDir = PA_INSTALLED_SCENES_DIR;

std::filesystem::path findScenesDir(const ScenesLookup& lookup) {
    if (lookup.flag) return *lookup.flag;
    if (lookup.env && !lookup.env->empty()) return *lookup.env;
    if (!lookup.binaryDir.empty()) {
        std::error_code ec;
        for (const std::filesystem::path& candidate :
             {lookup.binaryDir / kInstalledScenesDir, lookup.binaryDir / "scenes"}) {
            if (std::filesystem::is_directory(candidate, ec)) return candidate.lexically_normal();
        }
    }
    if (lookup.buildDir.empty()) return lookup.sourceScenes;
    if (lookup.binaryDir.empty()) return {};
    // Both as the file system has them, so that a link in either path cannot mislead.
    std::error_code ec;
    const std::filesystem::path build = std::filesystem::weakly_canonical(lookup.buildDir, ec);
    if (ec) return {};
    const std::filesystem::path bin = std::filesystem::weakly_canonical(lookup.binaryDir, ec);
    if (ec) return {};
    // Compares whole path components, so /a/build holds /a/build/bin but not /a/build2/bin. `end`
    // reaches the end of `build` only when each of its components matched the start of `bin`.
    const auto [end, at] = std::mismatch(build.begin(), build.end(), bin.begin(), bin.end());
    return end == build.end() ? lookup.sourceScenes : std::filesystem::path();
}

std::filesystem::path runningBinaryDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path();
}

}  // namespace app
