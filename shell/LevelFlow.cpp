#include "shell/LevelFlow.h"

#include "platform/engine/Engine.h"
#include "shell/SaveAccess.h"

namespace shell {

int readLevel(pa::Engine& engine) {
    return readInt(engine, kLevel);
}

void saveLevelWon(pa::Engine& engine, int levelAtStart) {
    writeInt(engine, kLevel, pa::saturatingAdd(levelAtStart, 1));
}

std::string levelLabel(int level) {
    return "Level " + std::to_string(level);
}

int startLevel(pa::Engine& engine, float timeScale) {
    engine.setTimeScale(timeScale);
    int level = readLevel(engine);
    engine.levelStarted(std::to_string(level));
    return level;
}

std::string nextScene(pa::Engine& engine, int levelAtStart, const NextSceneTable& table) {
    if (levelAtStart < 1) return "";
    std::size_t index = static_cast<std::size_t>(levelAtStart - 1);
    if (index < table.fixed.size()) return table.fixed[index];
    if (table.pool.empty()) return "";
    int pick = engine.random().range(0, static_cast<int>(table.pool.size()));
    return table.pool[static_cast<std::size_t>(pick)];
}

void loadNext(pa::Engine& engine, int levelAtStart, const NextSceneTable& table) {
    std::string scene = nextScene(engine, levelAtStart, table);
    if (!scene.empty()) engine.loadScene(scene);
}

void restart(pa::Engine& engine) {
    engine.loadScene(engine.sceneName());
}

}  // namespace shell
