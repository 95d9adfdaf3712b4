// Any bytes as a scene file: the load either builds the scene (with its physics and
// navigation) and runs a few frames, or fails with one SceneError or EngineError. Anything
// else (a crash, another exception, a sanitizer report, a hang) is a fault.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameIndex.h"
#include "platform/core/Error.h"
#include "platform/core/Reflection.h"
#include "platform/core/ScriptRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneLoader.h"

namespace {

struct World {
    pa::ScriptRegistry registry;
    std::filesystem::path dir;
    std::unique_ptr<pa::Engine> engine;

    World() {
        char pattern[] = "/tmp/pa-fuzz-scene-XXXXXX";
        dir = mkdtemp(pattern);
        std::filesystem::create_directories(dir / "scenes");
        app::registerAllScripts(registry);
        pa::EngineDef def;
        def.scenesDir = dir / "scenes";
        def.dataDir = dir / "data";
        engine = std::make_unique<pa::Engine>(registry, def);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The file is stored under the name it declares, as a shipped scene is.
    std::string name = "fuzzed";
    nlohmann::json peek = nlohmann::json::parse(text, nullptr, false);
    if (peek.is_object() && peek.contains("scene") && peek["scene"].is_string() &&
        pa::SceneLoader::validSceneName(peek["scene"].get<std::string>()))
        name = peek["scene"].get<std::string>();
    std::ofstream(world.dir / "scenes" / (name + ".json"), std::ios::binary) << text;
    try {
        world.engine->loadSceneNow(name);
        for (int i = 0; i < 3; ++i)
            world.engine->frame(1.0f / 60.0f);
        world.engine->takeErrors();
    } catch (const pa::EngineError&) {
    }
    std::filesystem::remove(world.dir / "scenes" / (name + ".json"));
    return 0;
}
