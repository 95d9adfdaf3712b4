/*
 * Finds the camera a scene is seen through and tests points against its view, working from the
 * object's position and axes.
 */
#include "platform/render/CameraFraming.h"

#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderComponents.h"

namespace pa {

const Camera* activeCamera(const Scene& scene) {
    for (const GameObject* o : scene.objects())
        if (o->active())
            if (const Camera* c = o->get<Camera>()) return c;
    return nullptr;
}

bool inCameraView(const Camera& camera, Vec3 point, float aspect, float margin) {
    const GameObject& o = camera.object();
    const Vec3 d = point - o.position();
    const float depth = dot(d, o.forward());
    // With near above 0, as readCamera requires, depth is also positive for the divisions below.
    if (depth < camera.nearPlane || depth > camera.farPlane) return false;
    // At 60 degrees this is about 0.577, so at depth 10 the view reaches 5.77 up and, at aspect
    // 9/16, 3.25 sideways.
    const float tanHalf = std::tan(0.5f * camera.fieldOfView * std::numbers::pi_v<float> / 180.0f);
    const float limit = 1.0f - margin;
    const float y = dot(d, o.up()) / (depth * tanHalf);
    const float x = dot(d, o.right()) / (depth * tanHalf * aspect);
    return std::abs(x) <= limit && std::abs(y) <= limit;
}

}  // namespace pa
