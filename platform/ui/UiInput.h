// Routes pointer input (mouse, touch, the console) to the shown buttons and the floating
// joystick. A press on a button clicks it when released over the same button; a press on
// a hold button calls its method at once and its release method when the press ends; a
// press anywhere else starts the joystick. The calls are queued and run by the engine at
// its fixed point in the frame, in the order they came.
#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/UiComponents.h"

namespace pa {

class Scene;
class UiButton;
class Joystick;

// The topmost shown button under a screen position (the last one in creation order).
UiButton* buttonAt(const Scene& scene, const CanvasLayout& layout, Vec2 screenPosition);
// The first shown, active button bound to `method`, or nullptr. With `includeHidden`, a
// hidden one is found too when no shown one is (the console's button:METHOD).
UiButton* findButton(const Scene& scene, std::string_view method, bool includeHidden = false);
// The scene's first active joystick, or nullptr.
Joystick* findJoystick(const Scene& scene);

// A button's queued call: its method (a click, or a hold button's press), or a hold
// button's release method.
struct ButtonCall {
    UiButton* button = nullptr;
    bool release = false;

    bool operator==(const ButtonCall&) const = default;
};

class UiInput {
public:
    void pointerDown(Scene& scene, const CanvasLayout& layout, int pointerId, Vec2 screenPosition);
    void pointerMove(Scene& scene, const CanvasLayout& layout, int pointerId, Vec2 screenPosition);
    void pointerUp(Scene& scene, const CanvasLayout& layout, int pointerId, Vec2 screenPosition);
    // Focus lost or touches cancelled: every press ends without a click (held hold buttons
    // are released).
    void cancelAll(Scene& scene);
    // A scene change forgets every press of the old scene.
    void reset();

    // A click from elsewhere (the console, the keyboard focus): the button's method.
    void queueClick(UiButton& button) { calls_.push_back({Ref<UiButton>(button), false}); }
    // The calls queued since the last call, of buttons still there.
    std::vector<ButtonCall> takeCalls();

private:
    // Button under each pointer that went down on one.
    // Held as references: a button may be reclaimed between press and release.
    std::map<int, Ref<UiButton>> pressedButtons_;
    struct QueuedCall {
        Ref<UiButton> button;
        bool release;
    };
    std::vector<QueuedCall> calls_;
};

}  // namespace pa
