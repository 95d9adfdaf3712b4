// pocket-arcade: the desktop player, and `play FILE`, the headless automation console.
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/CommandLine.h"
#include "app/GameIndex.h"
#include "app/Player.h"
#include "platform/console/Console.h"
#include "platform/core/Error.h"
#include "platform/core/ScriptRegistry.h"
#include "platform/save/DataDir.h"

namespace {

std::filesystem::path scenesDir(const app::CommandLine& cl) {
    if (cl.scenesDir) return *cl.scenesDir;
    if (const char* env = std::getenv("POCKET_ARCADE_SCENES")) return env;
    // Next to the binary when installed, else the source tree it was built from.
    std::error_code ec;
    auto beside = std::filesystem::canonical("/proc/self/exe", ec).parent_path() / "scenes";
    if (!ec && std::filesystem::is_directory(beside)) return beside;
    return PA_SCENES_DIR;
}

}  // namespace

int main(int argc, char** argv) {
    app::CommandLine cl;
    try {
        cl = app::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "pocket-arcade: " << e.what() << "\n" << app::kUsage;
        return 2;
    }
    if (cl.help) {
        std::cout << app::kUsage;
        return 0;
    }
    pa::ScriptRegistry registry;
    app::registerAllScripts(registry);

    std::filesystem::path dataDir;
    try {
        dataDir = pa::resolveDataDir(cl.dataDir);
    } catch (const pa::EngineError& e) {
        std::cerr << "pocket-arcade: " << e.what() << "\n";
        return 2;
    }
    if (cl.play) {
        pa::ConsoleDef def{scenesDir(cl), dataDir, cl.seed};
        return pa::runConsoleFile(registry, cl.playFile, def, std::cout, std::cerr);
    }
    app::PlayerDef def;
    def.scenesDir = scenesDir(cl);
    def.dataDir = dataDir;
    def.seed = cl.seed;
    def.firstScene = cl.scene.value_or("boot");
    def.screenshot = cl.screenshot;
    def.frames = cl.frames;
    return app::runPlayer(registry, def);
}
