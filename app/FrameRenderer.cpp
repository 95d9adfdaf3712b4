#include "app/FrameRenderer.h"

#include <imgui.h>

#include "app/ui/UiDrawer.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiInput.h"

namespace app {

void FrameRenderer::draw(const pa::Scene* scene, pa::Vec2 points, int pixelWidth, int pixelHeight,
                         const Fonts& fonts, const pa::UiButton* focused) {
    if (scene)
        collectSceneView(*scene, points, view_);
    else
        view_.clear();
    gl_.draw(view_, pixelWidth, pixelHeight);
    if (!scene) return;
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    drawWorldLabels(list, fonts, view_);
    const pa::CanvasLayout layout(points);
    drawCanvas(list, fonts, view_, layout, focused);
    if (const pa::Joystick* stick = pa::findJoystick(*scene)) drawJoystick(list, *stick, layout);
}

}  // namespace app
