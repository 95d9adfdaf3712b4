/*
 * Draws one frame in layers: the scene is collected into a view kept between frames and goes out
 * through OpenGL, then labels, joystick, canvas and hint are added to Dear ImGui's background
 * list. The order of the calls is the stacking order, with later ones on top.
 */
#include "app/FrameRenderer.h"

#include <imgui.h>

#include "app/FirstPlayHint.h"
#include "app/ui/UiDrawer.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiInput.h"

namespace app {

void FrameRenderer::draw(const pa::Scene* scene, pa::Vec2 points, int pixelWidth, int pixelHeight,
                         const Fonts& fonts, const pa::UiButton* focused,
                         const FirstPlayHint* hint) {
    if (scene)
        collectSceneView(*scene, points, view_,
                         {static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)});
    else
        view_.clear();
    gl_.draw(view_, pixelWidth, pixelHeight);
    if (!scene) return;
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    drawWorldLabels(list, fonts, view_);
    const pa::CanvasLayout layout(points);
    // The stick's ring under the canvas: panels and buttons stay readable over it.
    if (const pa::Joystick* stick = pa::findJoystick(*scene)) drawJoystick(list, *stick, layout);
    drawCanvas(list, fonts, view_, layout, focused);
    if (hint && hint->showing()) {
        drawOverlay(list, fonts, *hint->hint(), layout);
        // The hand is drawn separately so that its offset moves it without moving the hint's text.
        if (hint->hand()) drawOverlay(list, fonts, *hint->hand(), layout, hint->handOffset());
    }
}

}  // namespace app
