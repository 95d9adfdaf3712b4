// What one frame of the scene shows, gathered from the scene without touching OpenGL:
// the camera, the light, the mesh instances per mesh kind and level of detail (culled to
// the camera's view), the 3D text labels projected to the screen and the UI objects.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include <glm/ext/matrix_float4x4.hpp>

#include "app/render/Meshes.h"
#include "platform/core/Math.h"

namespace pa {
class GameObject;
class Scene;
class WorldText;
}  // namespace pa

namespace app {

// One drawn copy of a mesh: the rows of its affine object-to-world matrix, its colour and
// whether it ignores lighting. Laid out as the instanced vertex attributes read it.
struct MeshInstance {
    pa::Vec4 row0;
    pa::Vec4 row1;
    pa::Vec4 row2;
    pa::Vec4 color;
    float emissive;
};

struct CameraView {
    // False when the scene has no active camera: the frame shows only the background.
    bool found = false;
    glm::mat4 viewProjection{1.0f};
    pa::Vec3 eye{0.0f};
    pa::Vec3 forward{0.0f, 0.0f, 1.0f};
    pa::Vec3 right{1.0f, 0.0f, 0.0f};
    pa::Vec3 up{0.0f, 1.0f, 0.0f};
    // Screen points per world unit at one unit of depth.
    float focalLength = 1.0f;
    // tan of half the vertical field of view.
    float tanHalfFov = 0.57735f;
    pa::Vec4 background{0.53f, 0.75f, 0.92f, 1.0f};
};

struct LightView {
    // Direction the light travels, unit length.
    pa::Vec3 direction{0.3f, -0.8f, 0.5f};
    pa::Vec3 color{1.0f};
};

// A 3D text label placed on the screen: top-left origin, y down, in screen points.
struct WorldLabel {
    const pa::WorldText* text;
    pa::Vec2 screen;
    float pixelHeight;
    float depth;
};

inline constexpr std::size_t kMeshKindCount = 5;

struct SceneView {
    CameraView camera;
    LightView light;
    // [kind * kMeshDetailCount + detail]. Coarse spheres are drawn as round sprites.
    std::array<std::vector<MeshInstance>, kMeshKindCount * kMeshDetailCount> opaque;
    // Sorted far to near within each bucket.
    std::array<std::vector<MeshInstance>, kMeshKindCount * kMeshDetailCount> transparent;
    // Far to near, so that nearer labels draw on top.
    std::vector<WorldLabel> labels;
    // Shown objects under a canvas, in creation order.
    std::vector<const pa::GameObject*> uiObjects;
    // Mesh objects left out because the camera cannot see them.
    std::size_t culled = 0;

    void clear();
    std::size_t instanceCount() const;
};

inline std::size_t bucketOf(pa::MeshKind kind, MeshDetail detail) {
    return static_cast<std::size_t>(kind) * kMeshDetailCount + static_cast<std::size_t>(detail);
}

// Gathers `scene` as seen on a screen of `screenPoints` (width, height). Reuses the
// buffers of `out`.
void collectSceneView(const pa::Scene& scene, pa::Vec2 screenPoints, SceneView& out);

}  // namespace app
