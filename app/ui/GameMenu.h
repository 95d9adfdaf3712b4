// The game menu: a small button in the top-right corner (and Esc) opens it over the
// paused game. It offers resume, restart of the running scene, the sound switch, saving
// the session as a replay, every mini-game (each entered at its first scene) and quit.
#pragma once

#include <string>
#include <vector>

#include "app/GameIndex.h"
#include "platform/core/Math.h"

struct ImDrawList;

namespace app {

struct MenuChoice {
    enum class Action { None, Resume, Restart, ToggleSound, SaveReplay, Enter, Quit };
    Action action = Action::None;
    // The scene to enter, for Action::Enter.
    std::string scene;
};

class GameMenu {
public:
    explicit GameMenu(std::vector<MiniGame> games = miniGames()) : games_(std::move(games)) {}

    const std::vector<MiniGame>& games() const { return games_; }
    bool isOpen() const { return open_; }
    void open() { open_ = true; }
    void close() { open_ = false; }

    // True when a press at `point` (window points, top-left origin) hits the menu button.
    bool hitsButton(pa::Vec2 point, pa::Vec2 window) const;
    // The button itself (while the menu is closed).
    void drawButton(ImDrawList& list, pa::Vec2 window) const;
    // The menu window while open, over a dimmed game; returns the choice made this frame.
    // `muted` labels the sound switch.
    MenuChoice draw(pa::Vec2 window, const std::string& sceneName, bool muted);

private:
    std::vector<MiniGame> games_;
    bool open_ = false;
};

// Errors shown at the bottom of the window until dismissed (a scene that failed to load).
class ErrorBanner {
public:
    void add(const std::string& message);
    bool empty() const { return messages_.empty(); }
    std::size_t size() const { return messages_.size(); }
    const std::vector<std::string>& messages() const { return messages_; }
    void draw(pa::Vec2 window);
    // True when `point` (window points, top-left origin) is on the banner as last drawn.
    bool contains(pa::Vec2 point) const;

private:
    std::vector<std::string> messages_;
    pa::Vec2 min_{0.0f};
    pa::Vec2 max_{0.0f};
};

// Dear ImGui's look for the player: roomy, rounded, touch-sized widgets.
void applyMenuStyle();

}  // namespace app
