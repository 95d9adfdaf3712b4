// Draws the UI model with Dear ImGui draw lists: 3D text labels over the scene, the
// canvas (images, buttons, labels in creation order, later on top) laid out from the
// 1080 x 1920 reference canvas, and the floating joystick while a press holds it.
// Coordinates are window points; the canvas layout's origin is bottom-left, ImGui's
// top-left, and this is the one place that flips between them.
#pragma once

#include "app/render/SceneView.h"
#include "platform/ui/CanvasLayout.h"

struct ImDrawList;
struct ImFont;

namespace pa {
class GameObject;
class Joystick;
class UiButton;
}  // namespace pa

namespace app {

struct Fonts;

// Text is drawn from the game face's bake that suits its size on screen (Fonts::gameFor).
void drawWorldLabels(ImDrawList& list, const Fonts& fonts, const SceneView& view);
// `focused` (may be null) gets a ring: the button the keyboard's Return would click.
void drawCanvas(ImDrawList& list, const Fonts& fonts, const SceneView& view,
                const pa::CanvasLayout& layout, const pa::UiButton* focused);
// One object of the canvas, drawn whether shown or not and moved by `shift` canvas units:
// the first-play hint, which the player overlays without changing the scene.
void drawOverlay(ImDrawList& list, const Fonts& fonts, const pa::GameObject& object,
                 const pa::CanvasLayout& layout, pa::Vec2 shift = pa::Vec2(0.0f));
// A ring where the press started and a knob at the stick's offset.
void drawJoystick(ImDrawList& list, const pa::Joystick& stick, const pa::CanvasLayout& layout);

}  // namespace app
