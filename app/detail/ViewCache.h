// The view's memory between gatherings (SceneView.cpp gathers, ViewCache.cpp keeps the
// slots of buckets, the sprite layer and the cover), and the helpers both use.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <glm/ext/matrix_float4x4.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>
#include <vector>

#include "app/render/Poses.h"
#include "app/render/SceneView.h"
#include "app/render/SpriteCover.h"
#include "platform/core/GameObject.h"
#include "platform/core/GlmConvert.h"
#include "platform/core/ObjectId.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"

namespace app::detail {

using Mat4 = glm::mat4;
using pa::Vec3;
using pa::Vec4;

// Round meshes smaller than this on screen (points) use their coarse geometry.
constexpr float kCoarseBelowPoints = 28.0f;
// Edge of a fresh particle, per unit of its object's scale.
constexpr float kParticleSize = 0.15f;
// Sprites drawn since the cover was last built from scratch may grow to this many times
// those drawn then (hidden ones that newer ones came in front of) before it is built again.
constexpr std::size_t kSpriteGrowthBeforeRebuild = 2;
constexpr std::size_t kSpriteSlackBeforeRebuild = 512;
constexpr std::uint32_t kNoSlot = 0xffffffffu;
constexpr std::uint32_t kNoEntry = 0xffffffffu;
// A bucket closes its holes once they are more than a quarter of it and more than this.
constexpr std::size_t kLeastHoles = 64;
constexpr int kNoBucket = -1;

inline const std::size_t kSpriteBucket = bucketOf(pa::MeshKind::Sphere, MeshDetail::Coarse);

inline Vec3 xyzOf(const glm::vec4& column) {
    return Vec3(pa::fromGlm(column));
}

inline float maxColumnLength(const Mat4& m) {
    float a = pa::dot(xyzOf(m[0]), xyzOf(m[0]));
    float b = pa::dot(xyzOf(m[1]), xyzOf(m[1]));
    float c = pa::dot(xyzOf(m[2]), xyzOf(m[2]));
    return std::sqrt(std::max({a, b, c}));
}

inline MeshInstance instanceOf(const Mat4& m, Vec4 color, bool emissive) {
    // glm is column-major: m[column][row].
    return {{m[0][0], m[1][0], m[2][0], m[3][0]},
            {m[0][1], m[1][1], m[2][1], m[3][1]},
            {m[0][2], m[1][2], m[2][2], m[3][2]},
            color,
            emissive ? 1.0f : 0.0f};
}

struct Frustum {
    std::array<Vec4, 6> planes;

    explicit Frustum(const Mat4& vp) {
        auto row = [&](int i) { return Vec4(vp[0][i], vp[1][i], vp[2][i], vp[3][i]); };
        planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                  row(3) - row(1), row(3) + row(2), row(3) - row(2)};
        for (Vec4& p : planes)
            p /= std::max(1e-12f, pa::length(Vec3(p)));
    }
    bool sees(Vec3 centre, float radius) const {
        for (const Vec4& p : planes)
            if (pa::dot(Vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

inline Mat4 localMatrix(const pa::GameObject& o) {
    Mat4 m = glm::translate(Mat4(1.0f), pa::toGlm(o.localPosition())) *
             glm::mat4_cast(pa::toGlm(o.localRotation()));
    if (const auto* a = o.get<pa::Animator>(); a && a->controller()) {
        float height = o.lossyScale().y;
        m *= poseMatrix(samplePose(a->controller()->pose, a->timeSinceSwap(), height));
    }
    return glm::scale(m, pa::toGlm(o.localScale()));
}

inline bool posed(const pa::GameObject& o) {
    const auto* a = o.get<pa::Animator>();
    return a && a->controller();
}

// The drawn world matrix: the engine's own, unless a pose moves the object or an ancestor.
inline Mat4 drawnWorld(const pa::GameObject& o) {
    bool anyPose = false;
    for (const pa::GameObject* p = &o; p && !anyPose; p = p->parent())
        anyPose = posed(*p);
    if (!anyPose) return pa::toGlm(o.localToWorld());
    return (o.parent() ? drawnWorld(*o.parent()) : Mat4(1.0f)) * localMatrix(o);
}

inline bool underCanvas(const pa::GameObject& o) {
    for (const pa::GameObject* p = &o; p; p = p->parent())
        if (p->get<pa::Canvas>()) return true;
    return false;
}

inline bool cameraMoved(const CameraView& a, const CameraView& b) {
    return a.found != b.found || a.viewProjection != b.viewProjection || !(a.eye == b.eye) ||
           !(a.forward == b.forward) || a.focalLength != b.focalLength;
}

// What a view keeps between gatherings: one entry per shown mesh object, where its
// instance sits, and the lists of what is looked at every frame.
class ViewCache {
public:
    void gather(const pa::Scene& scene, pa::Vec2 points, pa::Vec2 pixels, SceneView& out);

private:
    // The lists looked at every frame, by the components their objects hold.
    enum Listed : std::uint8_t { kLabel = 1, kParticles = 2, kAnimator = 4, kCanvas = 8 };

    struct Entry {
        pa::ObjectId handle;
        const pa::GameObject* object = nullptr;
        MeshInstance instance{};
        Vec3 centre{0.0f};
        float radius = 0.0f;
        pa::MeshKind mesh = pa::MeshKind::Box;
        bool transparent = false;
        // Where it is drawn: an opaque bucket's slot, or none (culled, see-through, hidden
        // behind sprites, or a free entry).
        int bucket = kNoBucket;
        std::uint32_t slot = kNoSlot;
        // Its slot in the sprite layer, held while it is a round sprite (moving, hidden or
        // not) so that the layer keeps creation order; filled while at rest and drawn.
        std::uint32_t layerSlot = kNoSlot;
        bool inLayer = false;
        bool culled = false;
        // Changed in this gathering or the last: drawn without asking the sprite cover.
        bool moving = false;
        std::uint64_t changedAt = 0;
    };
    struct SlotInfo {
        std::uint32_t generation = 0;
        // Entry index + 1, or 0.
        std::uint32_t entry = 0;
        std::uint8_t listed = 0;
    };

    void start(const pa::Scene& scene, SceneView& out);
    SlotInfo& infoOf(pa::ObjectId id);
    void look(const pa::GameObject& o, bool fresh);
    // `moving`: changed now, so drawn without the cover until it rests. Placed at once
    // unless the whole view is placed afterwards.
    void refreshMesh(const pa::GameObject& o, bool moving = true);
    void dropEntry(std::uint32_t e);
    void unplace(Entry& e, std::uint32_t index);
    void place(Entry& e, std::uint32_t index);
    void placeAll();
    void addToBucket(Entry& e, std::uint32_t index, std::size_t bucket);
    void removeFromBucket(Entry& e);
    void holdLayerSlot(Entry& e, std::uint32_t index);
    void releaseLayerSlot(Entry& e);
    void fillLayerSlot(Entry& e);
    void emptyLayerSlot(Entry& e);
    void markLayerSlot(std::uint32_t slot);
    // Out of the cover and the layer: it moved, changed or went.
    void leaveCover(Entry& e, std::uint32_t index);
    void closeHoles();
    void markSlot(std::size_t bucket, std::uint32_t slot);
    MeshDetail detailOf(const Entry& e, float depth) const;
    SpriteCover::Disc discOf(const Entry& e) const;
    void findCameraAndLight(const pa::Scene& scene);
    void viewCamera();
    void restSprites();
    void gatherEveryFrame(const pa::Scene& scene);

    std::uint64_t sceneSerial_ = 0;
    std::uint64_t gathering_ = 0;
    pa::Vec2 points_{0.0f};
    pa::Vec2 pixels_{0.0f};
    SceneView* out_ = nullptr;

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> freeEntries_;
    std::vector<SlotInfo> slots_;
    // Entry per slot of each opaque bucket.
    std::array<std::vector<std::uint32_t>, kBucketCount> owners_;
    std::array<std::size_t, kBucketCount> holes_{};
    std::vector<std::uint32_t> layerOwners_;
    std::size_t layerHoles_ = 0;
    std::vector<std::uint32_t> transparent_;
    std::vector<std::uint32_t> moving_;
    std::size_t culled_ = 0;
    SpriteCover cover_;
    std::size_t spritesAtRebuild_ = 0;

    std::vector<pa::ObjectId> labels_, particles_, animators_, canvases_;
    // Animators posed in the last gathering: their trees are drawn afresh each frame.
    std::vector<pa::ObjectId> posedLast_;
    pa::Ref<pa::GameObject> camera_, light_;
    bool findCamera_ = true;
    std::optional<Frustum> frustum_;

    std::vector<pa::GameObject*> changed_;
    std::vector<pa::ObjectId> gone_;
    std::vector<std::uint32_t> revealed_;
    std::vector<std::uint32_t> redrawn_;
    std::vector<std::uint32_t> hiddenBehind_;
};

}  // namespace app::detail
