// The UI model: a canvas laid out on a 1080 x 1920 reference, with text labels, images
// and buttons, plus 3D text labels in the world. No drawing here.
//
// A UI object's world position is its position on the reference canvas, in canvas
// units with the origin at the bottom-left corner and y up. Its anchor says which
// point of a differently shaped screen it keeps its distance to (CanvasLayout).
#pragma once

#include <string>

#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pa {

class ComponentTable;
class Script;
struct MethodInfo;

// An image's look, declared under "assets"/"sprites":
//   "sprites": {"coin": {"color": [1, 0.8, 0], "shape": "circle", "label": "$"},
//               "bar3": {"color": [0.9, 0.3, 0.2], "fill": 0.3}}
struct Sprite : Asset {
    Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    // "rect", "circle" or "diamond": the silhouette the player draws.
    std::string shape = "rect";
    // Optional caption drawn over the sprite (an icon's letter, an item's name).
    std::string label;
    // The share of the image's width drawn, from its left edge: a bar whose sprites stand
    // for its steps shows each step's length. [Limit: 0 .. 1]
    float fill = 1.0f;
};

// Marks the root of a canvas; objects below it are UI.
class Canvas : public ComponentOf<Canvas> {};

// The rectangle of a UI element, centred on the object's position.
class UiRect : public ComponentOf<UiRect> {
public:
    // Canvas units. [Limit: >= 0]
    Vec2 size{200.0f, 100.0f};
    // Point of the canvas, in [0, 1] per axis, that the element keeps its offset to.
    Vec2 anchor{0.5f, 0.5f};
};

class UiText : public ComponentOf<UiText> {
public:
    std::string text;
    // Canvas units per line. [Limit: > 0]
    float fontSize = 56.0f;
    Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
};

// Sets a label's text when the label is there.
inline void setText(const Ref<UiText>& label, std::string text) {
    if (label) label->text = std::move(text);
}

class UiImage : public ComponentOf<UiImage> {
public:
    const Sprite* sprite = nullptr;
    // A disabled image is not drawn; its object stays as it is.
    bool enabled = true;
    Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
};

// A button calls a public no-argument method of a script, bound by name at load. A hold
// button (a direction pad's arrow) also names a release method of the same script: then
// `method` runs when a press starts on it and `releaseMethod` when that press ends,
// wherever the pointer is by then, or when the presses are cancelled; it never clicks.
class UiButton : public ComponentOf<UiButton> {
public:
    Script* target = nullptr;
    const MethodInfo* method = nullptr;
    std::string methodName;
    std::string label;
    const MethodInfo* releaseMethod = nullptr;
    std::string releaseMethodName;

    bool holds() const { return !releaseMethodName.empty(); }

    // The target script's object stays while the button does.
    void visitReferences(ObjectVisitor visit, void* context) const override;
};

// A text label standing in the 3D world (a price over a plot).
class WorldText : public ComponentOf<WorldText> {
public:
    std::string text;
    // World units per line. [Limit: > 0]
    float size = 0.6f;
    Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
};

// Readers for "canvas", "rect", "text", "image", "button", "text3d" and "joystick", the
// "sprites" asset section, and the resolvers that let fields reference UI texts, images,
// 3D texts and joysticks.
void registerUiComponents(ComponentTable& table);

}  // namespace pa
