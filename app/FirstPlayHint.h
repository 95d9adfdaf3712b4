// The first-play hint. A game's scenes carry a hidden object tagged "hint" under the
// canvas (a line of what to do, and a child "Hand" tagged "drag" for the stick or "tap"
// for buttons). On the first kHintPlays plays of a game the player draws it over the
// canvas and moves the hand (side to side for a drag, pressing for a tap), until the
// player's first input of the level. The scene itself is never changed (the object stays
// hidden), and the plays are counted in the player's settings, never in the save store:
// games, headless runs and replays never see a hint.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace pa {
class GameObject;
class Scene;
}  // namespace pa

namespace app {

class PlayerSettings;

// Plays of a game that show its hint.
inline constexpr int kHintPlays = 3;

// The game a scene belongs to, for counting its plays: the scene's name without its
// trailing digits ("burger2" and "burger1" are "burger", "fish" is "fish").
std::string gameOfScene(std::string_view sceneName);

class FirstPlayHint {
public:
    explicit FirstPlayHint(PlayerSettings& settings) : settings_(settings) {}

    // A scene was installed (a load, a next, a restart): shows its hint when its game has
    // had fewer than kHintPlays plays with one, and counts this play.
    void sceneInstalled(const pa::Scene& scene);
    // The player pressed, touched or typed into the running level: the hint goes.
    void input();
    // Moves the hand on by `realSeconds` (real time: the hint plays on while the game
    // waits at time scale 0).
    void animate(float realSeconds);
    bool showing() const { return hint_ != nullptr; }
    // What to draw while showing: the hint object, its hand (or null) and the hand's
    // offset from where the scene puts it, in canvas units.
    const pa::GameObject* hint() const { return hint_; }
    const pa::GameObject* hand() const { return hand_; }
    pa::Vec2 handOffset() const { return handOffset_; }

private:
    PlayerSettings& settings_;
    // The shown hint and its hand, objects of the scene file (kept until the scene goes).
    const pa::GameObject* hint_ = nullptr;
    const pa::GameObject* hand_ = nullptr;
    pa::Vec2 handOffset_{0.0f};
    float time_ = 0.0f;
};

}  // namespace app
