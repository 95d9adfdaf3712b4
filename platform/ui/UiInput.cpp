/*
 * Turns pointer events into queued button calls and joystick motion. A press goes to the topmost
 * button under it, remembered by pointer id, or else to the joystick, and a pointer that went down
 * on a button stays with it until it goes up. Nothing is called from here: calls wait in order
 * until takeCalls hands them over and empties the queue.
 */
#include "platform/ui/UiInput.h"

#include "platform/core/Scene.h"
#include "platform/core/ScriptRegistry.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiComponents.h"

namespace pa {

UiButton* buttonAt(const Scene& scene, const CanvasLayout& layout, Vec2 screenPosition) {
    UiButton* hit = nullptr;
    for (GameObject* o : scene.objects()) {
        if (!o->active()) continue;
        UiButton* b = o->get<UiButton>();
        // The search goes on after a hit, because a later object lies above an earlier one.
        if (b && layout.rectOf(*o).contains(screenPosition)) hit = b;
    }
    return hit;
}

UiButton* findButton(const Scene& scene, std::string_view method, bool includeHidden) {
    UiButton* hidden = nullptr;
    for (GameObject* o : scene.objects()) {
        UiButton* b = o->get<UiButton>();
        if (!b || b->methodName != method) continue;
        if (o->active()) return b;
        if (includeHidden && !hidden) hidden = b;
    }
    return hidden;
}

Joystick* findJoystick(const Scene& scene) {
    for (GameObject* o : scene.objects())
        if (o->active())
            if (Joystick* j = o->get<Joystick>()) return j;
    return nullptr;
}

void UiInput::pointerDown(Scene& scene, const CanvasLayout& layout, int pointerId,
                          Vec2 screenPosition) {
    if (UiButton* b = buttonAt(scene, layout, screenPosition)) {
        pressedButtons_[pointerId] = b;
        if (b->holds()) calls_.push_back({Ref<UiButton>(*b), false});
        return;
    }
    // The stick works in screen points, so its travel has one physical size everywhere.
    if (Joystick* j = findJoystick(scene)) j->press(pointerId, screenPosition);
}

void UiInput::pointerMove(Scene& scene, const CanvasLayout& /*layout*/, int pointerId,
                          Vec2 screenPosition) {
    // A pointer that started on a button does not move the stick, even after sliding off the
    // button.
    if (pressedButtons_.count(pointerId)) return;
    if (Joystick* j = findJoystick(scene)) j->drag(pointerId, screenPosition);
}

void UiInput::pointerUp(Scene& scene, const CanvasLayout& layout, int pointerId,
                        Vec2 screenPosition) {
    auto it = pressedButtons_.find(pointerId);
    if (it != pressedButtons_.end()) {
        UiButton* pressed = it->second.get();
        pressedButtons_.erase(it);
        // A hold button gets its release wherever the pointer ends. A click needs the same button
        // to be topmost again: pressing A, sliding to B and letting go calls neither.
        if (pressed && pressed->holds())
            calls_.push_back({Ref<UiButton>(*pressed), true});
        else if (pressed && buttonAt(scene, layout, screenPosition) == pressed)
            calls_.push_back({Ref<UiButton>(*pressed), false});
        return;
    }
    // The joystick ignores an id that does not hold it, so lifting a second finger leaves the
    // stick as it is.
    if (Joystick* j = findJoystick(scene)) j->release(pointerId);
}

void UiInput::cancelAll(Scene& scene) {
    // The releases are queued before the map is cleared, or held buttons would never get theirs.
    for (const auto& [pointer, pressed] : pressedButtons_)
        if (UiButton* b = pressed.get(); b && b->holds()) calls_.push_back({pressed, true});
    pressedButtons_.clear();
    if (Joystick* j = findJoystick(scene)) j->cancel();
}

// Unlike cancelAll, this queues no releases and also drops the calls still waiting.
void UiInput::reset() {
    pressedButtons_.clear();
    calls_.clear();
}

std::vector<ButtonCall> UiInput::takeCalls() {
    std::vector<ButtonCall> out;
    // Checked again here, since a button can go away after its call was queued.
    for (const QueuedCall& c : calls_)
        if (UiButton* live = c.button.get()) out.push_back({live, c.release});
    calls_.clear();
    return out;
}

}  // namespace pa
