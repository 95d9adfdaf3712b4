// One picture of the running game: the 3D scene through OpenGL, then the UI model into
// the current Dear ImGui frame (3D text, canvas, joystick). The game menu and error
// banner are the caller's, drawn after this in the same ImGui frame.
#pragma once

#include "app/render/GlRenderer.h"
#include "app/render/SceneView.h"
#include "app/ui/Fonts.h"

namespace pa {
class Scene;
class UiButton;
}  // namespace pa

namespace app {

class FirstPlayHint;

class FrameRenderer {
public:
    // Needs a current OpenGL context; throws std::runtime_error when shaders fail.
    FrameRenderer() = default;

    // `scene` may be null (nothing loaded): the frame is the background colour alone.
    // Call between ImGuiLayer::newFrame and ImGuiLayer::render.
    // `focused` is the button the keyboard focus is on, or null; `hint`, when showing, is
    // drawn over the canvas.
    void draw(const pa::Scene* scene, pa::Vec2 points, int pixelWidth, int pixelHeight,
              const Fonts& fonts, const pa::UiButton* focused = nullptr,
              const FirstPlayHint* hint = nullptr);

    const SceneView& view() const { return view_; }
    int drawCalls() const { return gl_.drawCalls(); }
    std::size_t instancesSent() const { return gl_.instancesUploaded(); }
    // Bytes held on the GPU for drawing: instance buffers and the sprite layer's picture.
    std::size_t gpuBytes() const { return gl_.instanceBytes() + gl_.layerBytes(); }

private:
    GlRenderer gl_;
    SceneView view_;
};

}  // namespace app
