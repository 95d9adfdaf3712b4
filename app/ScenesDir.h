// Where pocket-arcade finds the scenes it ships with, whether it runs installed, from an
// unpacked package anywhere on disk, or from the build tree.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// The scene folder of an installed copy, relative to the folder that holds the binary
// (bin/ -> share/pocket-arcade/scenes).
extern const char* const kInstalledScenesDir;

struct ScenesLookup {
    // The `--scenes DIR` value.
    std::optional<std::string> flag;
    // $POCKET_ARCADE_SCENES; an empty value counts as unset.
    std::optional<std::string> env;
    // The folder of the running binary; empty when unknown.
    std::filesystem::path binaryDir;
    // The source tree's scenes/ that the binary was built from.
    std::filesystem::path sourceScenes;
    // The build folder the binary was built in. A binary that still sits under it may
    // fall back to `sourceScenes`; a copy anywhere else never reads the source tree (a
    // build in /tmp would otherwise have an installed player read scenes anyone can
    // write). Empty: the fallback always holds (the web page's preloaded copy).
    std::filesystem::path buildDir;
};

// The scene folder, first match wins: `flag`, else `env`, else the installed layout
// beside `binaryDir` (kInstalledScenesDir), else a scenes/ folder next to the binary, else
// `sourceScenes` for a binary in its build tree. Only the two folders next to the binary
// are checked for existence: a folder the user named is taken as given, so a wrong one is
// reported, not skipped. Empty when there is none.
std::filesystem::path findScenesDir(const ScenesLookup& lookup);

// The folder that holds the running binary (from /proc/self/exe); empty when unknown.
std::filesystem::path runningBinaryDir();

}  // namespace app
