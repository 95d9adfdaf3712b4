/*
 * Picks the scene folder from an ordered list of sources, and finds the running binary's folder
 * through Linux's /proc.
 */
#include "app/ScenesDir.h"

namespace app {

const char* const kInstalledScenesDir = PA_INSTALLED_SCENES_DIR;

std::filesystem::path findScenesDir(const ScenesLookup& lookup) {
    // An empty flag still wins here, unlike an empty env.
    if (lookup.flag) return *lookup.flag;
    if (lookup.env && !lookup.env->empty()) return *lookup.env;
    if (!lookup.binaryDir.empty()) {
        // With an error_code, a failed check gives false and the next candidate is tried, where
        // the other overload would throw.
        std::error_code ec;
        for (const std::filesystem::path& candidate :
             {lookup.binaryDir / kInstalledScenesDir, lookup.binaryDir / "scenes"}) {
            if (std::filesystem::is_directory(candidate, ec)) return candidate.lexically_normal();
        }
    }
    return lookup.sourceScenes;
}

std::filesystem::path runningBinaryDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path();
}

}  // namespace app
