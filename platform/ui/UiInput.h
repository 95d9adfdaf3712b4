// Routes pointer input (mouse, touch, the console) to the shown buttons and the floating
// joystick. A press on a button clicks it when released over the same button; a press
// anywhere else starts the joystick. Clicks are queued and run by the engine at its
// fixed point in the frame.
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

class UiInput {
public:
    void pointerDown(Scene& scene, const CanvasLayout& layout, int pointerId, Vec2 screenPosition);
    void pointerMove(Scene& scene, const CanvasLayout& layout, int pointerId, Vec2 screenPosition);
    void pointerUp(Scene& scene, const CanvasLayout& layout, int pointerId, Vec2 screenPosition);
    // Focus lost or touches cancelled: every press ends without a click.
    void cancelAll(Scene& scene);
    // A scene change forgets every press of the old scene.
    void reset();

    void queueClick(UiButton& button) { clicks_.push_back(Ref<UiButton>(button)); }
    // The clicks queued since the last call.
    std::vector<UiButton*> takeClicks();

private:
    // Button under each pointer that went down on one.
    // Held as references: a button may be reclaimed between press and release.
    std::map<int, Ref<UiButton>> pressedButtons_;
    std::vector<Ref<UiButton>> clicks_;
};

}  // namespace pa
