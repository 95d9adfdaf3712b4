/*
 * Picks the one folder that saved data goes into and proves it usable before handing it out.
 * resolveDataDir chooses a path, makes it absolute and tidy, then passes it to prepareDataDir,
 * which creates it and tries a real write. A failure at either stage throws, so a returned path
 * has accepted a file. persistDataDir is separate and acts only in browser builds.
 */
#include "platform/save/DataDir.h"

#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/core/Error.h"

namespace pa {

namespace {

constexpr const char* kFolderName = "pocket-arcade";

std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

std::filesystem::path chooseDataDir(const std::optional<std::string>& flag) {
    if (flag) {
        if (flag->empty()) throw EngineError("--data-dir needs a folder, got an empty value");
        return *flag;
    }
    if (auto dir = variable("POCKET_ARCADE_DATA_DIR")) return *dir;
    if (auto xdg = variable("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
        return std::filesystem::path(*xdg) / kFolderName;
    }
    if (auto home = variable("HOME")) {
        return std::filesystem::path(*home) / ".local" / "share" / kFolderName;
    }
    throw EngineError(
        "cannot choose a data folder: HOME is not set; pass --data-dir DIR or set "
        "POCKET_ARCADE_DATA_DIR");
}

}  // namespace

void prepareDataDir(const std::filesystem::path& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        throw EngineError("cannot create data folder " + dir.string() + ": " + error.message());
    }
    // Permission bits alone do not tell (read-only mounts, root, ACLs): make a real file.
    std::string probe = (dir / ".write-test-XXXXXX").string();
    // mkstemp replaces the X's in the buffer with the name it picked, so probe must be writable,
    // and the unlink below removes exactly the file made here.
    const int fd = mkstemp(probe.data());
    if (fd < 0) {
        throw EngineError("cannot write in data folder " + dir.string() + ": " +
                          std::strerror(errno));
    }
    close(fd);
    unlink(probe.c_str());
}

std::filesystem::path resolveDataDir(const std::optional<std::string>& flag) {
    std::error_code error;
    std::filesystem::path dir = chooseDataDir(flag);
    std::filesystem::path absolute = std::filesystem::absolute(dir, error);
    // If the absolute form cannot be worked out, the path stays as chosen. Otherwise
    // "/home/a/x/../saves/" becomes "/home/a/saves/", and the step below drops the last slash; the
    // root "/" has no relative part and stays whole.
    if (!error) dir = absolute.lexically_normal();
    // "a/b/" names the folder "b" too; keep messages and comparisons free of the slash.
    if (!dir.has_filename() && dir.has_relative_path()) dir = dir.parent_path();
    prepareDataDir(dir);
    return dir;
}

void persistDataDir() {
#ifdef __EMSCRIPTEN__
    // The page may not define persistData, so the script tests for it first.
    emscripten_run_script("if (Module.persistData) Module.persistData();");
#endif
}

}  // namespace pa
