// The game menu: a small button in the top-right corner (and Esc) opens it over the
// paused game; on the farm a labelled "Games" button beside it says where the other games
// are. It offers resume, restart of the running scene, the sound switch (and the vibration
// switch where the device has one), saving the session as a replay, every mini-game (each entered
// where its level counter leads) and quit. Made for touch too: it fits the window and scrolls by a
// swipe, every target is at least kTargetPoints tall, a tap outside it resumes, and it opens
// scrolled to the top, so Resume is always in reach.
#pragma once

#include <string>
#include <vector>

#include "app/GameIndex.h"
#include "platform/core/Math.h"

struct ImDrawList;

namespace app {

// The farm, the scene whose menu button comes with a "Games" label.
inline constexpr const char* kFarmScene = "fruit";
// Smallest height of a menu target, in window points (CSS pixels in the browser).
inline constexpr float kTargetPoints = 48.0f;

struct MenuChoice {
    enum class Action {
        None,
        Resume,
        Restart,
        ToggleSound,
        ToggleVibration,
        SaveReplay,
        Enter,
        Quit
    };
    Action action = Action::None;
    // The game to enter, for Action::Enter (one of the menu's own).
    const MiniGame* game = nullptr;
};

// One target of the open menu as last drawn: its label and box (window points, y down).
struct MenuItem {
    std::string label;
    pa::Vec2 min;
    pa::Vec2 max;
};

// What the menu's switches show.
struct MenuState {
    std::string sceneName;
    bool muted = false;
    // Keys are named beside what they do until a finger is seen: a phone has none.
    bool keyHints = true;
    // The vibration switch is offered only where the device can vibrate.
    bool offerVibration = false;
    bool vibrationOff = false;
};

class GameMenu {
public:
    explicit GameMenu(std::vector<MiniGame> games = miniGames()) : games_(std::move(games)) {}

    const std::vector<MiniGame>& games() const { return games_; }
    bool isOpen() const { return open_; }
    // Opens scrolled to the top; the press that opened it is not a tap outside.
    void open();
    void close() { open_ = false; }

    // True when a press at `point` (window points, top-left origin) hits the menu button
    // (or, with `gamesLabel`, the "Games" button beside it).
    bool hitsButton(pa::Vec2 point, pa::Vec2 window, bool gamesLabel = false) const;
    // The button itself (while the menu is closed), with the "Games" button when asked.
    void drawButton(ImDrawList& list, pa::Vec2 window, bool gamesLabel = false) const;
    // The menu window while open, over a dimmed game; returns the choice made this frame.
    MenuChoice draw(pa::Vec2 window, const MenuState& state);
    // Where the last draw put the panel and each of its targets (scrolled ones may lie
    // outside the panel); for the page's checks.
    const std::vector<MenuItem>& items() const { return items_; }
    MenuItem panel() const { return panel_; }

private:
    // A press on the panel that moves further than a tap scrolls it and clicks nothing.
    void followSwipe();

    std::vector<MiniGame> games_;
    std::vector<MenuItem> items_;
    MenuItem panel_;
    bool open_ = false;
    bool fresh_ = false;
    // The press being followed: where it began (y), the scroll then, and whether it has
    // become a swipe; a press that began outside the panel resumes when it ends there.
    bool pressOnPanel_ = false;
    bool pressOutside_ = false;
    bool swiping_ = false;
    float pressY_ = 0.0f;
    float pressScroll_ = 0.0f;
};

// Errors shown at the bottom of the window until dismissed (a scene that failed to load).
class ErrorBanner {
public:
    void add(const std::string& message);
    // Takes a message back (the fault it told of is mended).
    void remove(const std::string& message);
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
