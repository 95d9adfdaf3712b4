/*
 * Carries a level-based game from its start to the next scene around one saved counter. The number
 * startLevel returns is meant to be kept by the caller and passed back to winLevel and loadNext.
 * Since loadNext never rereads the store, the counter a win has already advanced does not shift
 * the choice of scene.
 */
#include "shell/LevelFlow.h"

#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/ui/UiComponents.h"
#include "shell/SaveAccess.h"

namespace shell {

int readLevel(pa::Services& services) {
    return readInt(services, kLevel);
}

// Counts from the level at the start, not the stored one, so a second call in the same run writes
// the same number again.
void saveLevelWon(pa::Services& services, int levelAtStart) {
    // A counter at the largest integer stays there rather than wrapping below zero.
    writeInt(services, kLevel, pa::saturatingAdd(levelAtStart, 1));
}

std::string levelLabel(int level) {
    return "Level " + std::to_string(level);
}

void showLevel(const pa::Ref<pa::UiText>& label, int level) {
    if (label) label->text = levelLabel(level);
}

void beginRun(bool& began, const pa::Ref<pa::GameObject>& beginButton) {
    began = true;
    pa::hideIf(beginButton);
}

int startLevel(pa::Services& services, float timeScale) {
    services.setTimeScale(timeScale);
    int level = readLevel(services);
    services.levelStarted(std::to_string(level));
    return level;
}

void winLevel(pa::Services& services, int levelAtStart, float score, bool freeze) {
    if (freeze) services.setTimeScale(0.0f);
    saveLevelWon(services, levelAtStart);
    services.levelFinished(true, score);
}

std::string nextScene(pa::Services& services, int levelAtStart, const NextSceneTable& table) {
    return nextScene(services.random(), levelAtStart, table);
}

std::string nextScene(pa::Random& random, int levelAtStart, const NextSceneTable& table) {
    // Without this, level 0 would wrap to a huge index and draw from the pool.
    if (levelAtStart < 1) return "";
    std::size_t index = static_cast<std::size_t>(levelAtStart - 1);
    if (index < table.fixed.size()) return table.fixed[index];
    // With two fixed scenes, level 3 gives index 2 and gets here; an empty pool then means no next
    // scene.
    if (table.pool.empty()) return "";
    int pick = random.range(0, static_cast<int>(table.pool.size()));
    return table.pool[static_cast<std::size_t>(pick)];
}

void loadNext(pa::Services& services, int levelAtStart, const NextSceneTable& table) {
    std::string scene = nextScene(services, levelAtStart, table);
    // An empty name leaves the running scene in place.
    if (!scene.empty()) services.loadScene(scene);
}

void restart(pa::Services& services) {
    services.loadScene(services.sceneName());
}

}  // namespace shell
