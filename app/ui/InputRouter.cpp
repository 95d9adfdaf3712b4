/*
 * SDL events are sorted here into pointer presses for the UI model, named key state, and a button
 * focus moved by Tab. Mouse and fingers share one path and differ only in their pointer id. A
 * press is tracked from its down event to its up event, in mouseDown_ or fingers_, and moves or
 * releases with no tracked press are dropped. Whatever input goes on to the engine is also told to
 * the recorder when one is set. The window size has to be current, since touch scaling and the y
 * flip both depend on it.
 */
#include "app/ui/InputRouter.h"

#include <limits>

#include "platform/console/ConsoleRecorder.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiInput.h"

namespace app {

namespace {

// Finger ids start at 1, so a touch never shares the mouse's id.
constexpr int kMousePointer = 0;

// Shown, active buttons in creation order: the order Tab walks. Hold buttons are left out:
// a key press has no length to hold them for (it would leave them held), and the games
// with them read keys of their own.
std::vector<pa::UiButton*> shownButtons(const pa::Scene& scene) {
    std::vector<pa::UiButton*> out;
    for (pa::GameObject* o : scene.objects())
        if (o->active())
            if (auto* b = o->get<pa::UiButton>(); b && !b->holds()) out.push_back(b);
    return out;
}

}  // namespace

// SDL's codes for letters and digits equal their ASCII values, so the cast alone gives the name:
// SDLK_w is 119, which becomes "w". The code ignores Shift, so Shift+W is still "w".
std::optional<std::string> keyName(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>(key));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>(key));
    switch (key) {
        case SDLK_SPACE:
            return "space";
        case SDLK_LEFT:
            return "left";
        case SDLK_RIGHT:
            return "right";
        case SDLK_UP:
            return "up";
        case SDLK_DOWN:
            return "down";
        case SDLK_RETURN:
            return "return";
        case SDLK_TAB:
            return "tab";
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return "shift";
        default:
            return std::nullopt;
    }
}

// Changes no state, so a caller can test a press here and still pass the same event to handle. The
// mouse copy of a touch gives nothing, otherwise one tap would count as two presses.
std::optional<pa::Vec2> InputRouter::pressPoint(const SDL_Event& e) const {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return pa::Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        case SDL_FINGERDOWN:
            return fingerPoint(e.tfinger.x, e.tfinger.y);
        default:
            return std::nullopt;
    }
}

void InputRouter::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches arrive as finger events; SDL's mouse copies of them are skipped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            mouseDown_ = true;
            pointerDown(kMousePointer,
                        {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            // Without a tracked press, motion is only hovering and is not passed on.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
            pointerMove(kMousePointer,
                        {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            // After releaseAll the button may still be physically down. Its later release finds
            // mouseDown_ false and stops here, so the UI gets no up for a press already cancelled.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                !mouseDown_)
                return;
            mouseDown_ = false;
            pointerUp(kMousePointer,
                      {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_FINGERDOWN:
            pointerDown(fingerPointer(e.tfinger.fingerId), fingerPoint(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            // The lookup comes first because operator[] would add an unknown finger with id 0,
            // which is the mouse's.
            if (fingers_.count(e.tfinger.fingerId))
                pointerMove(fingers_[e.tfinger.fingerId], fingerPoint(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
                // The id is copied out before the erase, which invalidates the iterator.
                int id = it->second;
                fingers_.erase(it);
                pointerUp(id, fingerPoint(e.tfinger.x, e.tfinger.y));
            }
            break;
        case SDL_KEYDOWN:
            // Tab and Return act on the first key-down only, so holding them neither races through
            // the buttons nor clicks again. Both also go on to pressKey as ordinary named keys;
            // keypad Enter clicks too, but has no name in keyName and sets no key state.
            if (!e.key.repeat && e.key.keysym.sym == SDLK_TAB)
                moveFocus((e.key.keysym.mod & KMOD_SHIFT) ? -1 : 1);
            if (!e.key.repeat &&
                (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER))
                clickFocused();
            if (auto name = keyName(e.key.keysym.sym)) pressKey(*name, true);
            break;
        case SDL_KEYUP:
            if (auto name = keyName(e.key.keysym.sym)) pressKey(*name, false);
            break;
        default:
            break;
    }
}

std::optional<pa::Vec2> InputRouter::applyArrowKeys() {
    if (!engine_.hasScene()) return std::nullopt;
    pa::Joystick* stick = pa::findJoystick(engine_.scene());
    // While a press holds the stick the keys leave it alone, so the two don't fight over its axes.
    if (!stick || stick->held()) return std::nullopt;
    const pa::Keys& k = engine_.keys();
    // Opposite keys cancel to 0. Right and up together give (1, 1), with no scaling of the
    // diagonal here. With no arrow held the result is (0, 0), which is still set, so the stick
    // returns to its centre.
    auto axis = [&](const char* plus, const char* minus) {
        return (k.held(plus) ? 1.0f : 0.0f) - (k.held(minus) ? 1.0f : 0.0f);
    };
    const pa::Vec2 axes{axis("right", "left"), axis("up", "down")};
    if (recorder_) recorder_->stick(axes);
    stick->setAxes(axes);
    return axes;
}

// Clearing the tracking first means that later moves and releases of the same fingers are ignored
// as unknown. nextPointer_ is kept, so a new touch gets a fresh id and not that of a cancelled
// one.
void InputRouter::releaseAll() {
    mouseDown_ = false;
    fingers_.clear();
    if (engine_.hasScene()) engine_.ui().cancelAll(engine_.scene());
    engine_.keyState().releaseAll();
    if (recorder_) recorder_->cancel();
}

void InputRouter::pressKey(const std::string& name, bool down) {
    // A key held on is told once: SDL repeats its key-down.
    if (down == engine_.keys().held(name)) return;
    if (down)
        engine_.keyState().press(name);
    else
        engine_.keyState().release(name);
    if (recorder_) recorder_->key(name, down);
}

void InputRouter::pointerDown(int id, pa::Vec2 p) {
    if (!engine_.hasScene()) return;
    // SDL counts y downwards and the UI model upwards: in a window 960 points high, a press at y
    // 200 becomes 760. The recorder gets the flipped point as well.
    const pa::Vec2 screen{p.x, window_.y - p.y};
    if (recorder_) recorder_->touch(pa::ConsoleRecorder::Touch::Down, id, screen, window_);
    engine_.ui().pointerDown(engine_.scene(), pa::CanvasLayout(window_), id, screen);
}

void InputRouter::pointerMove(int id, pa::Vec2 p) {
    if (!engine_.hasScene()) return;
    const pa::Vec2 screen{p.x, window_.y - p.y};
    if (recorder_) recorder_->touch(pa::ConsoleRecorder::Touch::Move, id, screen, window_);
    engine_.ui().pointerMove(engine_.scene(), pa::CanvasLayout(window_), id, screen);
}

void InputRouter::pointerUp(int id, pa::Vec2 p) {
    if (!engine_.hasScene()) return;
    const pa::Vec2 screen{p.x, window_.y - p.y};
    if (recorder_) recorder_->touch(pa::ConsoleRecorder::Touch::Up, id, screen, window_);
    engine_.ui().pointerUp(engine_.scene(), pa::CanvasLayout(window_), id, screen);
}

// The focus is an index into a list rebuilt on each call, so no button pointer is kept that could
// dangle. The scene's address is only compared, so a focus chosen in another scene counts as none.
pa::UiButton* InputRouter::focusedButton() const {
    if (focus_ < 0 || !engine_.hasScene() || focusScene_ != &engine_.scene()) return nullptr;
    std::vector<pa::UiButton*> buttons = shownButtons(engine_.scene());
    return focus_ < static_cast<int>(buttons.size()) ? buttons[static_cast<std::size_t>(focus_)]
                                                     : nullptr;
}

// Adding count before the remainder keeps the index from going negative: with three buttons,
// Shift+Tab on index 0 gives (0 - 1 + 3) % 3 = 2, the last one. With no valid focus, Tab starts at
// the first button and Shift+Tab at the last.
void InputRouter::moveFocus(int step) {
    if (!engine_.hasScene()) return;
    const auto count = static_cast<int>(shownButtons(engine_.scene()).size());
    if (count == 0) return;
    // A new scene starts from its first button.
    if (focusScene_ != &engine_.scene() || focus_ < 0 || focus_ >= count)
        focus_ = step > 0 ? 0 : count - 1;
    else
        focus_ = (focus_ + step + count) % count;
    focusScene_ = &engine_.scene();
}

void InputRouter::clickFocused() {
    if (!engine_.hasScene()) return;
    pa::UiButton* target = focusedButton();
    if (!target) {
        std::vector<pa::UiButton*> buttons = shownButtons(engine_.scene());
        if (!buttons.empty()) target = buttons.front();
    }
    if (!target) return;
    // A keyboard click has no pointer position, so it is recorded by the button's method name.
    if (recorder_) recorder_->press(target->methodName);
    engine_.ui().queueClick(*target);
}

// A finger already known keeps its id, so its moves and release match its press.
int InputRouter::fingerPointer(SDL_FingerID finger) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    const int id = nextPointer_;
    // Ids stay positive; wrapping after two billion touches is harmless (and, done before
    // the addition, no overflow).
    nextPointer_ = nextPointer_ == std::numeric_limits<int>::max() ? 1 : nextPointer_ + 1;
    fingers_[finger] = id;
    return id;
}

}  // namespace app
