// The rules every level-based game shares: the level counter read at the start of a
// level, the level label, the begin button, the save of the next number at a win, the
// choice of the next scene from the level read at start, and the restart of the running
// scene. Each game states only its own scene table.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace pa {
class Random;
class Services;
class UiText;
}  // namespace pa

namespace shell {

// Which scene `next` loads after a level: level 1 loads fixed[0], level 2 fixed[1], and
// so on while fixed scenes last; from there on a uniform pick from `pool`. A level
// below 1 (a store written by other means) loads nothing.
struct NextSceneTable {
    std::vector<std::string> fixed;
    std::vector<std::string> pool;
};

// The level counter as the level starts ("level", default 1).
int readLevel(pa::Services& services);

// At a win: the counter becomes the level read at start plus one (saturating at the
// largest integer).
void saveLevelWon(pa::Services& services, int levelAtStart);

// The level label every level-based game shows: "Level " and the number.
std::string levelLabel(int level);

// The level label ("Level 3") when the label is there.
void showLevel(const pa::Ref<pa::UiText>& label, int level);

// The begin button: the run starts (`began`) and the button goes.
void beginRun(bool& began, const pa::Ref<pa::GameObject>& beginButton);

// The usual start of a level: time scale, the counter read, the level-started event
// with the number as text. Returns the level read.
int startLevel(pa::Services& services, float timeScale = 1.0f);

// The usual win: the clock frozen (unless `freeze` is false), the counter saved as
// saveLevelWon does, then the level-finished event with `score`, in that order.
void winLevel(pa::Services& services, int levelAtStart, float score, bool freeze = true);

// The scene that `next` would load for `levelAtStart`, or "" for none. Draws from the
// engine's random generator when the pool decides.
std::string nextScene(pa::Services& services, int levelAtStart, const NextSceneTable& table);
// The same choice with the pool's pick drawn from `random` (a generator apart from the game's).
std::string nextScene(pa::Random& random, int levelAtStart, const NextSceneTable& table);

// `next`: loads nextScene(...) when there is one.
void loadNext(pa::Services& services, int levelAtStart, const NextSceneTable& table);

// `restart`: loads the running scene again by its name.
void restart(pa::Services& services);

}  // namespace shell
