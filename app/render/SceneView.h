// What one frame of the scene shows, gathered from the scene without touching OpenGL:
// the camera, the light, the mesh instances per mesh kind and level of detail (culled to
// the camera's view), the 3D text labels projected to the screen and the UI objects.
//
// A view is kept from frame to frame: gathering it again looks only at the objects the
// scene lists as changed (Scene::takeDrawChanges), at animated characters, particle
// bursts, labels and the UI, and at everything only when the camera or the screen moved.
// Each opaque instance keeps its slot in its bucket while it rests, so a GPU copy of the
// buckets takes only the slots listed in the bucket's changes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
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
    // 1 ignores lighting, 0 is lit; below 0 the slot is a hole that draws nothing.
    float emissive;
    friend bool operator==(const MeshInstance&, const MeshInstance&) = default;
};

inline constexpr MeshInstance kHole{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, -1.0f};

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
inline constexpr std::size_t kBucketCount = kMeshKindCount * kMeshDetailCount;

// The slots of one opaque bucket written since the last gathering.
struct BucketChanges {
    // Every slot (a new view or scene, the camera moved, the bucket was sorted again).
    bool all = true;
    // Otherwise these, in no order, maybe twice.
    std::vector<std::uint32_t> slots;

    bool empty() const { return !all && slots.empty(); }
};

// A rectangle of the window in pixels, OpenGL's way up (y from the bottom).
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Round sprites at rest that no nearer sprite hides all of: drawn once into a picture of
// their own, which each frame lays under the rest of the scene, with its depth, wherever
// it holds one. So a heap of resting apples costs the frame a copy of its pixels, however
// many lie there; the layer is drawn again only where sprites came to rest or went.
struct SpriteLayer {
    // The sprites, with holes (kHole) where some went, in creation order but for those that
    // came to rest since the layer was last drawn whole.
    std::vector<MeshInstance> sprites;
    BucketChanges changes;
    // Draw the layer whole (from nothing) this frame.
    bool redraw = true;
    // Otherwise: clear these to nothing, then draw the sprites of these slots (ascending).
    std::vector<PixelRect> cleared;
    std::vector<std::uint32_t> draw;
    // Where the layer holds sprites: what is laid under the frame.
    std::vector<PixelRect> occupied;
};

// What one bucket's GPU copy must take from the view: [first, first + count) slot runs.
struct SlotRun {
    std::uint32_t first;
    std::uint32_t count;
    friend bool operator==(const SlotRun&, const SlotRun&) = default;
};

// The runs of changed slots below `size`, merged where they touch (the whole bucket when
// `changes.all`): what a GPU copy of a bucket sends.
std::vector<SlotRun> slotRunsToUpload(const BucketChanges& changes, std::size_t size);

// What a copy of the bucket `before` (still to take `pending`) needs to become `after`:
// every slot when `pending.all`, else the pending slots and those of `after` whose
// instance differs from `before`'s.
BucketChanges slotsThatDiffer(const std::vector<MeshInstance>& before,
                              const std::vector<MeshInstance>& after, const BucketChanges& pending);

namespace detail {
class ViewCache;
}

struct SceneView {
    CameraView camera;
    LightView light;
    // [kind * kMeshDetailCount + detail]. Coarse spheres are drawn as round sprites (in
    // creation order), the meshes near to far as of the last time the camera moved; a slot
    // keeps its instance while it rests, and one let go may stay a hole (kHole) a while.
    std::array<std::vector<MeshInstance>, kBucketCount> opaque;
    std::array<BucketChanges, kBucketCount> opaqueChanges;
    // Sorted far to near within each bucket.
    std::array<std::vector<MeshInstance>, kBucketCount> transparent;
    // Round sprites at rest; opaque[] holds the moving ones.
    SpriteLayer layer;
    // Particle bursts, drawn as boxes.
    std::vector<MeshInstance> particles;
    // Far to near, so that nearer labels draw on top.
    std::vector<WorldLabel> labels;
    // Shown objects under a canvas, in creation order.
    std::vector<const pa::GameObject*> uiObjects;
    // Mesh objects left out because the camera cannot see them.
    std::size_t culled = 0;
    // Round sprites left out because nearer sprites hide every pixel of them.
    std::size_t hidden = 0;
    // Counts the gatherings, so that a GPU copy can tell it missed one.
    std::uint64_t gathering = 0;
    // What the next gathering starts from.
    std::shared_ptr<detail::ViewCache> cache;

    // Forgets everything: the next gathering starts afresh.
    void clear();
    // Instances drawn (holes aside).
    std::size_t instanceCount() const;
};

inline std::size_t bucketOf(pa::MeshKind kind, MeshDetail detail) {
    return static_cast<std::size_t>(kind) * kMeshDetailCount + static_cast<std::size_t>(detail);
}

// Gathers `scene` as seen on a screen of `screenPoints` (width, height) drawn at
// `screenPixels` (the points when left out), carrying on from what `out` held: the same
// view passed frame after frame costs what changed. Every gathering is to be drawn (or the
// copy of the buckets told to take them whole).
void collectSceneView(const pa::Scene& scene, pa::Vec2 screenPoints, SceneView& out,
                      pa::Vec2 screenPixels = {0.0f, 0.0f});

}  // namespace app
