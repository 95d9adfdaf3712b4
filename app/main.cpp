// pocket-arcade: the desktop player, and `play FILE`, the headless automation console.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>

#include "app/CommandLine.h"
#include "app/GameIndex.h"
#include "app/Player.h"
#include "app/ScenesDir.h"
#include "platform/console/Console.h"
#include "platform/core/Constants.h"
#include "platform/core/Error.h"
#include "platform/core/ScriptRegistry.h"
#include "platform/save/DataDir.h"

namespace {

// Collects what findScenesDir chooses from: the flag, the environment, the running binary's
// folder, and two paths fixed when the binary was built.
std::filesystem::path scenesDir(const app::CommandLine& cl) {
    app::ScenesLookup lookup;
    lookup.flag = cl.scenesDir;
    // getenv gives null for an unset variable, which must not be made into a string; `env` then
    // stays without a value.
    if (const char* env = std::getenv("POCKET_ARCADE_SCENES")) lookup.env = env;
    lookup.binaryDir = app::runningBinaryDir();
    lookup.sourceScenes = PA_SCENES_DIR;
    lookup.buildDir = PA_BUILD_DIR;
    return app::findScenesDir(lookup);
}

}  // namespace

// Settles the arguments and both folders before handing over to the console or the player, whose
// result becomes the exit code. Returns 2 itself when the arguments, the data folder or the scene
// folder cannot be settled.
int main(int argc, char** argv) {
    app::CommandLine cl;
    try {
        cl = app::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "pocket-arcade: " << e.what() << "\n" << app::kUsage;
        return 2;
    }
    // Answered before any folder is looked up, so help and version work even where no scenes or
    // data folder can be found.
    if (cl.help) {
        std::cout << app::kUsage;
        return 0;
    }
    if (cl.version) {
        std::cout << "pocket-arcade " << PA_VERSION << "\n";
        return 0;
    }
#ifdef __EMSCRIPTEN__
    // The browser's frame loop runs on after main has gone: the scripts stay registered.
    static pa::ScriptRegistry registry;
#else
    pa::ScriptRegistry registry;
#endif
    app::registerAllScripts(registry);

    std::filesystem::path dataDir;
    try {
        dataDir = pa::resolveDataDir(cl.dataDir);
    } catch (const pa::EngineError& e) {
        std::cerr << "pocket-arcade: " << e.what() << "\n";
        return 2;
    }
    const std::filesystem::path scenes = scenesDir(cl);
    if (scenes.empty()) {
        std::cerr << "pocket-arcade: no scene folder: none is installed beside the binary ("
                  << (app::runningBinaryDir() / app::kInstalledScenesDir).string()
                  << "); name one with --scenes DIR or POCKET_ARCADE_SCENES\n";
        return 2;
    }
    if (cl.play) {
        // Without a seed the console uses 1 at each run, while the player below draws one.
        pa::ConsoleDef def{scenes, dataDir, cl.seed.value_or(1)};
        return pa::runConsoleFile(registry, cl.playFile, def, std::cout, std::cerr);
    }
    app::PlayerDef def;
    def.scenesDir = scenes;
    def.dataDir = dataDir;
    // A fresh seed at every launch, told in the log so that a play can be repeated.
    def.seed = cl.seed ? *cl.seed : std::random_device{}() % pa::kMaxSeed;
    // The remainder keeps a drawn seed below kMaxSeed; a seed from the command line is already
    // known to the user.
    if (!cl.seed) std::cerr << "pocket-arcade: seed " << def.seed << " (repeat with --seed)\n";
    def.firstScene = cl.scene.value_or("boot");
    def.screenshot = cl.screenshot;
    def.frames = cl.frames;
    if (cl.record) def.record = *cl.record;
    def.watch = cl.watch;
    // The flag can only switch the inspector on, not off where the build has it by default.
    def.inspector = cl.inspector || PA_INSPECTOR_BY_DEFAULT;
    return app::runPlayer(registry, def);
}
