// Turns SDL's mouse, touch and keyboard events into the game's input: pointer presses on
// the UI model (buttons and the floating joystick, through pa::UiInput) and key state by
// name (pa::Keys). The arrow keys also drive the joystick while no press holds it, and
// the keyboard reaches the on-screen buttons: Tab moves a focus through the shown
// buttons, Return clicks the focused one (or, with none focused, the first shown).
#pragma once

#include <SDL.h>

#include <map>
#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace pa {
class ConsoleRecorder;
class Engine;
class UiButton;
}  // namespace pa

namespace app {

// The game's name for a key ("space", "a" ... "z", "0" ... "9", "left", "right", "up",
// "down", "return", "tab", "shift"), or nothing for keys the game does not use.
std::optional<std::string> keyName(SDL_Keycode key);

class InputRouter {
public:
    explicit InputRouter(pa::Engine& engine) : engine_(engine) {}

    // The window's size in points (SDL window coordinates), for the y flip and touch.
    void setWindowSize(pa::Vec2 points) { window_ = points; }
    // Feeds one event to the game; other events are left alone.
    void handle(const SDL_Event& event);
    // Every input that reaches the game is also told to `recorder` (null: none).
    void setRecorder(pa::ConsoleRecorder* recorder) { recorder_ = recorder; }
    // Called before each game frame. Returns the axes set on the stick, nothing while
    // there is none or a press holds it.
    std::optional<pa::Vec2> applyArrowKeys();
    // Focus lost or the menu opened: every press ends without a click, every key is up.
    void releaseAll();
    // The button Tab moved to, while it is shown; null otherwise.
    pa::UiButton* focusedButton() const;

    // Where a mouse or touch event points, in window points with the origin top-left;
    // nothing for other events. Used to test presses against the menu button.
    std::optional<pa::Vec2> pressPoint(const SDL_Event& event) const;

private:
    void pointerDown(int id, pa::Vec2 windowPoint);
    void pointerMove(int id, pa::Vec2 windowPoint);
    void pointerUp(int id, pa::Vec2 windowPoint);
    void pressKey(const std::string& name, bool down);
    int fingerPointer(SDL_FingerID finger);
    void moveFocus(int step);
    void clickFocused();
    pa::Vec2 fingerPoint(float x, float y) const { return {x * window_.x, y * window_.y}; }

    pa::Engine& engine_;
    pa::ConsoleRecorder* recorder_ = nullptr;
    pa::Vec2 window_{540.0f, 960.0f};
    bool mouseDown_ = false;
    // Touch fingers by SDL id; the mouse is pointer 0.
    std::map<SDL_FingerID, int> fingers_;
    int nextPointer_ = 1;
    // Index among the shown buttons, and the scene it was chosen in.
    int focus_ = -1;
    const void* focusScene_ = nullptr;
};

}  // namespace app
