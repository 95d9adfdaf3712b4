#include "app/render/SceneView.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>

#include "app/render/Particles.h"
#include "app/render/Poses.h"
#include "app/render/SpriteCover.h"
#include "platform/core/GameObject.h"
#include "platform/core/GlmConvert.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"

namespace app {

namespace {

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

const std::size_t kSpriteBucket = bucketOf(pa::MeshKind::Sphere, MeshDetail::Coarse);

Vec3 xyzOf(const glm::vec4& column) {
    return Vec3(pa::fromGlm(column));
}

float maxColumnLength(const Mat4& m) {
    float a = pa::dot(xyzOf(m[0]), xyzOf(m[0]));
    float b = pa::dot(xyzOf(m[1]), xyzOf(m[1]));
    float c = pa::dot(xyzOf(m[2]), xyzOf(m[2]));
    return std::sqrt(std::max({a, b, c}));
}

MeshInstance instanceOf(const Mat4& m, Vec4 color, bool emissive) {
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

Mat4 localMatrix(const pa::GameObject& o) {
    Mat4 m = glm::translate(Mat4(1.0f), pa::toGlm(o.localPosition())) *
             glm::mat4_cast(pa::toGlm(o.localRotation()));
    if (const auto* a = o.get<pa::Animator>(); a && a->controller()) {
        float height = o.lossyScale().y;
        m *= poseMatrix(samplePose(a->controller()->pose, a->timeSinceSwap(), height));
    }
    return glm::scale(m, pa::toGlm(o.localScale()));
}

bool posed(const pa::GameObject& o) {
    const auto* a = o.get<pa::Animator>();
    return a && a->controller();
}

// The drawn world matrix: the engine's own, unless a pose moves the object or an ancestor.
Mat4 drawnWorld(const pa::GameObject& o) {
    bool anyPose = false;
    for (const pa::GameObject* p = &o; p && !anyPose; p = p->parent())
        anyPose = posed(*p);
    if (!anyPose) return pa::toGlm(o.localToWorld());
    return (o.parent() ? drawnWorld(*o.parent()) : Mat4(1.0f)) * localMatrix(o);
}

bool underCanvas(const pa::GameObject& o) {
    for (const pa::GameObject* p = &o; p; p = p->parent())
        if (p->get<pa::Canvas>()) return true;
    return false;
}

bool cameraMoved(const CameraView& a, const CameraView& b) {
    return a.found != b.found || a.viewProjection != b.viewProjection || !(a.eye == b.eye) ||
           !(a.forward == b.forward) || a.focalLength != b.focalLength;
}

}  // namespace

namespace detail {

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
};

ViewCache::SlotInfo& ViewCache::infoOf(pa::ObjectId id) {
    if (id.index >= slots_.size())
        slots_.resize(std::max<std::size_t>(id.index + 1, slots_.size() * 2));
    SlotInfo& s = slots_[id.index];
    if (s.generation != id.generation) s = SlotInfo{id.generation, 0, 0};
    return s;
}

void ViewCache::start(const pa::Scene& scene, SceneView& out) {
    *this = ViewCache{};
    sceneSerial_ = scene.serial();
    out.camera = {};
    out.light = {};
    for (auto& b : out.opaque)
        b.clear();
    for (auto& c : out.opaqueChanges)
        c = BucketChanges{};
    out.layer = SpriteLayer{};
    // What the scene listed before this view begins is in the walk of gather().
    const_cast<pa::Scene&>(scene).takeDrawChanges(changed_, gone_);
    out_ = &out;
}

void ViewCache::look(const pa::GameObject& o, bool fresh) {
    SlotInfo& info = infoOf(o.handle());
    auto list = [&](std::vector<pa::ObjectId>& to, Listed what, bool has) {
        if (has && !(info.listed & what)) {
            info.listed |= what;
            to.push_back(o.handle());
        }
    };
    list(labels_, kLabel, o.get<pa::WorldText>() != nullptr);
    list(particles_, kParticles, o.get<pa::ParticleEffect>() != nullptr);
    list(animators_, kAnimator, o.get<pa::Animator>() != nullptr);
    list(canvases_, kCanvas, o.get<pa::Canvas>() != nullptr);
    refreshMesh(o, !fresh);
}

void ViewCache::refreshMesh(const pa::GameObject& o, bool moving) {
    SlotInfo& info = infoOf(o.handle());
    const auto* r = o.get<pa::MeshRenderer>();
    const bool drawn = r && o.active() && !underCanvas(o);
    if (!drawn) {
        if (info.entry) dropEntry(info.entry - 1);
        return;
    }
    std::uint32_t index;
    if (info.entry) {
        index = info.entry - 1;
    } else {
        if (freeEntries_.empty()) {
            index = static_cast<std::uint32_t>(entries_.size());
            entries_.emplace_back();
        } else {
            index = freeEntries_.back();
            freeEntries_.pop_back();
        }
        info.entry = index + 1;
        entries_[index] = Entry{};
        entries_[index].handle = o.handle();
        entries_[index].object = &o;
    }
    Entry& e = entries_[index];
    const Mat4 world = drawnWorld(o);
    const pa::Material* m = r->material();
    const Vec4 color = m ? m->color : Vec4(1.0f);
    e.instance = instanceOf(world, color, m && m->emissive);
    e.centre = xyzOf(world[3]);
    e.radius = meshBoundRadius(r->mesh) * maxColumnLength(world);
    const bool transparent = color.w < 0.999f;
    if (e.mesh != r->mesh || e.transparent != transparent) unplace(e, index);
    e.mesh = r->mesh;
    e.transparent = transparent;
    if (!moving) {
        // The whole view is placed next; see-through ones are listed for it.
        if (e.transparent) place(e, index);
        return;
    }
    if (!e.moving) moving_.push_back(index);
    e.moving = true;
    e.changedAt = gathering_;
    place(e, index);
}

void ViewCache::dropEntry(std::uint32_t index) {
    Entry& e = entries_[index];
    unplace(e, index);
    if (SlotInfo* info = e.handle.index < slots_.size() ? &slots_[e.handle.index] : nullptr;
        info && info->generation == e.handle.generation)
        info->entry = 0;
    e = Entry{};
    freeEntries_.push_back(index);
}

MeshDetail ViewCache::detailOf(const Entry& e, float depth) const {
    // Boxes and planes have nothing to spare: they stay in one bucket.
    const bool round = e.mesh != pa::MeshKind::Box && e.mesh != pa::MeshKind::Plane;
    if (round && depth > 0.0f &&
        2.0f * e.radius * out_->camera.focalLength / depth < kCoarseBelowPoints)
        return MeshDetail::Coarse;
    return MeshDetail::Fine;
}

SpriteCover::Disc ViewCache::discOf(const Entry& e) const {
    // As the sprite shader places it: the sphere's front, its size from the centre's depth.
    const CameraView& c = out_->camera;
    const MeshInstance& i = e.instance;
    const Vec3 centre(i.row0.w, i.row1.w, i.row2.w);
    const Vec3 c0(i.row0.x, i.row1.x, i.row2.x), c1(i.row0.y, i.row1.y, i.row2.y),
        c2(i.row0.z, i.row1.z, i.row2.z);
    const float radius =
        0.5f * std::sqrt(std::max(pa::dot(c0, c0), std::max(pa::dot(c1, c1), pa::dot(c2, c2))));
    const glm::vec4 clipCentre = c.viewProjection * glm::vec4(pa::toGlm(centre), 1.0f);
    const Vec3 front = centre + pa::normalize(c.eye - centre) * radius;
    const glm::vec4 clip = c.viewProjection * glm::vec4(pa::toGlm(front), 1.0f);
    const float pointScale = pixels_.y / (2.0f * c.tanHalfFov);
    const float size = std::max(1.0f, 2.0f * radius * pointScale / std::max(clipCentre.w, 1e-4f));
    return {(clip.x / clip.w * 0.5f + 0.5f) * pixels_.x,
            (clip.y / clip.w * 0.5f + 0.5f) * pixels_.y, 0.5f * size, clip.z / clip.w};
}

void ViewCache::markSlot(std::size_t bucket, std::uint32_t slot) {
    BucketChanges& c = out_->opaqueChanges[bucket];
    if (!c.all) c.slots.push_back(slot);
}

void ViewCache::addToBucket(Entry& e, std::uint32_t index, std::size_t bucket) {
    auto& instances = out_->opaque[bucket];
    if (bucket == kSpriteBucket) holdLayerSlot(e, index);
    e.bucket = static_cast<int>(bucket);
    e.slot = static_cast<std::uint32_t>(instances.size());
    instances.push_back(e.instance);
    owners_[bucket].push_back(index);
    markSlot(bucket, e.slot);
}

void ViewCache::removeFromBucket(Entry& e) {
    if (e.bucket == kNoBucket) return;
    const auto bucket = static_cast<std::size_t>(e.bucket);
    auto& instances = out_->opaque[bucket];
    auto& owners = owners_[bucket];
    // A hole, so that the others keep their slots and their order (the order decides which
    // of two sprites at one depth shows); holes at the end go at once, the rest when many.
    instances[e.slot] = kHole;
    owners[e.slot] = kNoEntry;
    markSlot(bucket, e.slot);
    ++holes_[bucket];
    while (!owners.empty() && owners.back() == kNoEntry) {
        owners.pop_back();
        instances.pop_back();
        --holes_[bucket];
    }
    e.bucket = kNoBucket;
    e.slot = kNoSlot;
}

void ViewCache::markLayerSlot(std::uint32_t slot) {
    BucketChanges& c = out_->layer.changes;
    if (!c.all) c.slots.push_back(slot);
}

void ViewCache::holdLayerSlot(Entry& e, std::uint32_t index) {
    if (e.layerSlot != kNoSlot) return;
    SpriteLayer& layer = out_->layer;
    e.layerSlot = static_cast<std::uint32_t>(layer.sprites.size());
    layer.sprites.push_back(kHole);
    layerOwners_.push_back(index);
    markLayerSlot(e.layerSlot);
}

void ViewCache::releaseLayerSlot(Entry& e) {
    if (e.layerSlot == kNoSlot) return;
    emptyLayerSlot(e);
    SpriteLayer& layer = out_->layer;
    layerOwners_[e.layerSlot] = kNoEntry;
    ++layerHoles_;
    while (!layerOwners_.empty() && layerOwners_.back() == kNoEntry) {
        layerOwners_.pop_back();
        layer.sprites.pop_back();
        --layerHoles_;
    }
    e.layerSlot = kNoSlot;
}

void ViewCache::fillLayerSlot(Entry& e) {
    SpriteLayer& layer = out_->layer;
    layer.sprites[e.layerSlot] = e.instance;
    markLayerSlot(e.layerSlot);
    layer.draw.push_back(e.layerSlot);
    e.inLayer = true;
}

void ViewCache::emptyLayerSlot(Entry& e) {
    if (!e.inLayer) return;
    out_->layer.sprites[e.layerSlot] = kHole;
    markLayerSlot(e.layerSlot);
    e.inLayer = false;
}

void ViewCache::leaveCover(Entry& e, std::uint32_t index) {
    // What it covered in the layer's picture is cleared and drawn again (settle()).
    cover_.remove(index);
    emptyLayerSlot(e);
}

// Closes the holes of buckets with many, keeping the order.
void ViewCache::closeHoles() {
    for (std::size_t b = 0; b < kBucketCount; ++b) {
        auto& instances = out_->opaque[b];
        auto& owners = owners_[b];
        if (holes_[b] <= std::max<std::size_t>(kLeastHoles, instances.size() / 4)) continue;
        std::size_t to = 0;
        for (std::size_t from = 0; from < owners.size(); ++from) {
            if (owners[from] == kNoEntry) continue;
            instances[to] = instances[from];
            owners[to] = owners[from];
            entries_[owners[to]].slot = static_cast<std::uint32_t>(to);
            ++to;
        }
        instances.resize(to);
        owners.resize(to);
        holes_[b] = 0;
        out_->opaqueChanges[b] = BucketChanges{};
    }
    SpriteLayer& layer = out_->layer;
    if (layerHoles_ <= std::max<std::size_t>(kLeastHoles, layer.sprites.size() / 4)) return;
    std::size_t to = 0;
    for (std::size_t from = 0; from < layerOwners_.size(); ++from) {
        if (layerOwners_[from] == kNoEntry) continue;
        layer.sprites[to] = layer.sprites[from];
        layerOwners_[to] = layerOwners_[from];
        entries_[layerOwners_[to]].layerSlot = static_cast<std::uint32_t>(to);
        ++to;
    }
    layer.sprites.resize(to);
    layerOwners_.resize(to);
    layerHoles_ = 0;
    // The slots moved: sent and drawn whole.
    layer.changes = BucketChanges{};
    layer.redraw = true;
    layer.draw.clear();
    layer.cleared.clear();
}

void ViewCache::unplace(Entry& e, std::uint32_t index) {
    removeFromBucket(e);
    leaveCover(e, index);
    releaseLayerSlot(e);
    if (e.culled) --culled_;
    e.culled = false;
    if (e.transparent) std::erase(transparent_, index);
}

void ViewCache::place(Entry& e, std::uint32_t index) {
    if (e.transparent) {
        // Sorted and culled every frame; listed once.
        if (std::find(transparent_.begin(), transparent_.end(), index) == transparent_.end())
            transparent_.push_back(index);
        return;
    }
    leaveCover(e, index);
    if (!out_->camera.found || (frustum_ && !frustum_->sees(e.centre, e.radius))) {
        removeFromBucket(e);
        releaseLayerSlot(e);
        if (!e.culled) ++culled_;
        e.culled = true;
        return;
    }
    if (e.culled) --culled_;
    e.culled = false;
    const float depth = pa::dot(e.centre - out_->camera.eye, out_->camera.forward);
    const std::size_t bucket = bucketOf(e.mesh, detailOf(e, depth));
    if (e.bucket == static_cast<int>(bucket)) {
        out_->opaque[bucket][e.slot] = e.instance;
        markSlot(bucket, e.slot);
        return;
    }
    removeFromBucket(e);
    if (bucket != kSpriteBucket) releaseLayerSlot(e);
    addToBucket(e, index, bucket);
}

// Everything again, as the camera or the screen moved: culling, detail, the cover, and
// each bucket near to far so that hidden surfaces fail the depth test before shading.
void ViewCache::placeAll() {
    for (auto& b : out_->opaque)
        b.clear();
    for (auto& o : owners_)
        o.clear();
    holes_ = {};
    for (auto& c : out_->opaqueChanges)
        c = BucketChanges{};
    SpriteLayer& layer = out_->layer;
    layer.sprites.clear();
    layer.changes = BucketChanges{};
    layer.redraw = true;
    layer.cleared.clear();
    layer.draw.clear();
    layerOwners_.clear();
    layerHoles_ = 0;
    cover_.reset(static_cast<int>(pixels_.x), static_cast<int>(pixels_.y));
    culled_ = 0;
    struct Placed {
        float depth;
        std::uint32_t entry;
    };
    std::array<std::vector<Placed>, kBucketCount> placed;
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        e.bucket = kNoBucket;
        e.slot = kNoSlot;
        e.layerSlot = kNoSlot;
        e.inLayer = false;
        e.culled = false;
        if (!e.object || e.transparent) continue;
        if (!out_->camera.found || (frustum_ && !frustum_->sees(e.centre, e.radius))) {
            e.culled = true;
            ++culled_;
            continue;
        }
        const float depth = pa::dot(e.centre - out_->camera.eye, out_->camera.forward);
        placed[bucketOf(e.mesh, detailOf(e, depth))].push_back({depth, i});
    }
    for (std::size_t b = 0; b < kBucketCount; ++b) {
        auto& list = placed[b];
        std::sort(list.begin(), list.end(), [](const Placed& x, const Placed& y) {
            return x.depth < y.depth || (x.depth == y.depth && x.entry < y.entry);
        });
        if (b == kSpriteBucket) {
            // The cover is built nearest first; the sprites it keeps go to the layer, and
            // both draw in creation order, as sprites whose depths the depth buffer cannot
            // tell apart always have.
            std::vector<std::uint8_t> drawn(list.size());
            for (std::size_t k = 0; k < list.size(); ++k) {
                Entry& e = entries_[list[k].entry];
                drawn[k] = !e.moving && cover_.insert(list[k].entry, discOf(e));
                list[k].depth = drawn[k] ? 1.0f : 0.0f;
            }
            std::sort(list.begin(), list.end(), [&](const Placed& x, const Placed& y) {
                return entries_[x.entry].object->id() < entries_[y.entry].object->id();
            });
            std::vector<Placed> moving;
            for (const Placed& p : list) {
                Entry& e = entries_[p.entry];
                holdLayerSlot(e, p.entry);
                if (p.depth > 0.0f) fillLayerSlot(e);
                if (e.moving) moving.push_back(p);
            }
            list = std::move(moving);
            layer.draw.clear();
        }
        for (const Placed& p : list) {
            Entry& e = entries_[p.entry];
            e.bucket = static_cast<int>(b);
            e.slot = static_cast<std::uint32_t>(out_->opaque[b].size());
            out_->opaque[b].push_back(e.instance);
            owners_[b].push_back(p.entry);
        }
    }
    spritesAtRebuild_ = cover_.drawnCount();
}

// Sprites that did not change in this gathering come to rest: the cover decides whether
// they are drawn. Sprites uncovered by those that went show again.
void ViewCache::restSprites() {
    struct Resting {
        SpriteCover::Disc disc;
        std::uint32_t entry;
    };
    std::vector<Resting> resting;
    std::erase_if(moving_, [&](std::uint32_t index) {
        Entry& e = entries_[index];
        // Gone, or listed twice (its entry was taken by another object).
        if (!e.object || !e.moving) return true;
        if (e.changedAt == gathering_) return false;
        e.moving = false;
        if (e.bucket == static_cast<int>(kSpriteBucket)) resting.push_back({discOf(e), index});
        return true;
    });
    // Nearest first, as the cover is built from scratch, so that fewer hidden ones are drawn.
    std::sort(resting.begin(), resting.end(), [](const Resting& a, const Resting& b) {
        return a.disc.depth < b.disc.depth || (a.disc.depth == b.disc.depth && a.entry < b.entry);
    });
    for (const Resting& r : resting) {
        Entry& e = entries_[r.entry];
        removeFromBucket(e);
        if (cover_.insert(r.entry, r.disc)) fillLayerSlot(e);
    }
    SpriteLayer& layer = out_->layer;
    cover_.settle(revealed_, redrawn_, layer.cleared);
    for (std::uint32_t index : revealed_)
        fillLayerSlot(entries_[index]);
    for (std::uint32_t index : redrawn_)
        layer.draw.push_back(entries_[index].layerSlot);
}

void ViewCache::findCameraAndLight(const pa::Scene& scene) {
    const pa::Camera* camera = nullptr;
    const pa::Light* light = nullptr;
    for (const pa::GameObject* o : scene.objects()) {
        if (!o->active()) continue;
        if (!camera) camera = o->get<pa::Camera>();
        if (!light) light = o->get<pa::Light>();
        if (camera && light) break;
    }
    camera_ = camera ? &camera->object() : nullptr;
    light_ = light ? &light->object() : nullptr;
    findCamera_ = false;
}

void ViewCache::viewCamera() {
    out_->camera = {};
    out_->light = {};
    if (const pa::GameObject* o = light_.get()) {
        const pa::Light* light = o->get<pa::Light>();
        out_->light.direction = pa::normalize(o->forward());
        out_->light.color = Vec3(light->color) * light->intensity;
    }
    const pa::GameObject* o = camera_.get();
    if (!o) return;
    const pa::Camera* camera = o->get<pa::Camera>();
    CameraView& c = out_->camera;
    c.found = true;
    c.eye = o->position();
    c.forward = o->forward();
    c.right = o->right();
    c.up = o->up();
    c.background = camera->background;
    const float aspect = points_.y > 0.0f ? points_.x / points_.y : 1.0f;
    const float fov = glm::radians(camera->fieldOfView);
    Mat4 view = glm::lookAtLH(pa::toGlm(c.eye), pa::toGlm(c.eye + c.forward), pa::toGlm(o->up()));
    Mat4 proj = glm::perspectiveLH_NO(fov, aspect, camera->nearPlane, camera->farPlane);
    c.viewProjection = proj * view;
    c.tanHalfFov = std::tan(0.5f * fov);
    c.focalLength = points_.y / (2.0f * c.tanHalfFov);
}

// See-through meshes, labels, particles and the UI: few, and drawn far to near or in
// creation order, so gathered whole every frame.
void ViewCache::gatherEveryFrame(const pa::Scene& scene) {
    SceneView& out = *out_;
    for (auto& b : out.transparent)
        b.clear();
    out.particles.clear();
    out.labels.clear();
    out.uiObjects.clear();
    auto live = [](std::vector<pa::ObjectId>& ids) {
        std::erase_if(ids, [](pa::ObjectId id) { return !pa::Ref<pa::GameObject>::ofId(id); });
    };
    live(labels_);
    live(particles_);
    live(canvases_);
    const CameraView& cam = out.camera;
    std::size_t culledNow = 0;
    if (cam.found) {
        struct Transparent {
            float depth;
            std::size_t bucket;
            std::uint32_t entry;
        };
        std::vector<Transparent> sorted;
        for (std::uint32_t index : transparent_) {
            const Entry& e = entries_[index];
            if (frustum_ && !frustum_->sees(e.centre, e.radius)) {
                ++culledNow;
                continue;
            }
            const float depth = pa::dot(e.centre - cam.eye, cam.forward);
            sorted.push_back({depth, bucketOf(e.mesh, detailOf(e, depth)), index});
        }
        std::sort(sorted.begin(), sorted.end(), [](const Transparent& a, const Transparent& b) {
            return a.depth > b.depth || (a.depth == b.depth && a.entry < b.entry);
        });
        for (const Transparent& t : sorted)
            out.transparent[t.bucket].push_back(entries_[t.entry].instance);
        for (pa::ObjectId id : labels_) {
            const pa::GameObject* o = pa::Ref<pa::GameObject>::ofId(id).get();
            if (!o->active() || underCanvas(*o)) continue;
            const pa::WorldText& t = *o->get<pa::WorldText>();
            const Vec3 position = xyzOf(drawnWorld(*o)[3]);
            Vec4 clip = pa::fromGlm(cam.viewProjection * pa::toGlm(Vec4(position, 1.0f)));
            if (clip.w <= 1e-4f) continue;
            Vec3 ndc = Vec3(clip) / clip.w;
            if (ndc.z < -1.0f || ndc.z > 1.0f) continue;
            pa::Vec2 screen{(ndc.x * 0.5f + 0.5f) * points_.x, (0.5f - ndc.y * 0.5f) * points_.y};
            float px = t.size * cam.focalLength / clip.w;
            out.labels.push_back({&t, screen, px, clip.w});
        }
        std::sort(out.labels.begin(), out.labels.end(),
                  [](const WorldLabel& a, const WorldLabel& b) { return a.depth > b.depth; });
        for (pa::ObjectId id : particles_) {
            const pa::GameObject* o = pa::Ref<pa::GameObject>::ofId(id).get();
            if (!o->active() || underCanvas(*o)) continue;
            const Mat4 world = drawnWorld(*o);
            addParticles(*o->get<pa::ParticleEffect>(), xyzOf(world[3]),
                         kParticleSize * maxColumnLength(world), scene.clock().realTime,
                         out.particles);
        }
    }
    out.culled = culled_ + culledNow;
    out.hidden = cover_.hiddenCount();
    // UI objects sit on the canvas, not in the world: each shown canvas's shown tree.
    for (pa::ObjectId id : canvases_) {
        const pa::GameObject* c = pa::Ref<pa::GameObject>::ofId(id).get();
        if (!c->active()) continue;
        // A canvas inside another is gathered with the outer one.
        bool inner = false;
        for (const pa::GameObject* p = c->parent(); p && !inner; p = p->parent())
            inner = p->get<pa::Canvas>() != nullptr;
        if (inner) continue;
        struct Walk {
            static void visit(const pa::GameObject& o, std::vector<const pa::GameObject*>& to) {
                if (!o.activeSelf()) return;
                to.push_back(&o);
                for (const pa::GameObject* child : o.children())
                    visit(*child, to);
            }
        };
        Walk::visit(*c, out.uiObjects);
    }
    std::sort(out.uiObjects.begin(), out.uiObjects.end(),
              [](const pa::GameObject* a, const pa::GameObject* b) { return a->id() < b->id(); });
}

void ViewCache::gather(const pa::Scene& scene, pa::Vec2 points, pa::Vec2 pixels, SceneView& out) {
    const bool fresh = sceneSerial_ != scene.serial() || out_ != &out;
    if (fresh) start(scene, out);
    out_ = &out;
    ++gathering_;
    for (auto& c : out.opaqueChanges) {
        c.all = false;
        c.slots.clear();
    }
    out.layer.changes.all = false;
    out.layer.changes.slots.clear();
    out.layer.redraw = false;
    out.layer.cleared.clear();
    out.layer.draw.clear();
    const bool screenMoved = points != points_ || pixels != pixels_;
    points_ = points;
    pixels_ = pixels;

    // The camera first: culling, detail and the cover need it.
    if (!fresh) {
        // Taking the lists is the drawing's bookkeeping; the scene itself stays as it is.
        const_cast<pa::Scene&>(scene).takeDrawChanges(changed_, gone_);
        for (pa::ObjectId id : gone_)
            if (id.index < slots_.size() && slots_[id.index].generation == id.generation &&
                slots_[id.index].entry)
                dropEntry(slots_[id.index].entry - 1);
        for (const pa::GameObject* o : changed_) {
            const bool camera = o->get<pa::Camera>() || o->get<pa::Light>();
            if (camera && ((o != camera_.get() && o != light_.get()) || !o->active()))
                findCamera_ = true;
        }
    }
    if (findCamera_) findCameraAndLight(scene);
    const CameraView before = out.camera;
    viewCamera();
    if (out.camera.found)
        frustum_.emplace(out.camera.viewProjection);
    else
        frustum_.reset();
    const bool placeEverything = fresh || screenMoved || cameraMoved(before, out.camera);

    if (fresh) {
        for (const pa::GameObject* o : scene.objects())
            if (o->active()) look(*o, true);
    } else {
        for (const pa::GameObject* o : changed_)
            look(*o, false);
    }
    // Posed characters move every frame, and once more as their pose ends.
    std::erase_if(animators_, [](pa::ObjectId id) { return !pa::Ref<pa::GameObject>::ofId(id); });
    std::vector<pa::ObjectId> posedNow;
    for (pa::ObjectId id : animators_) {
        const pa::GameObject* o = pa::Ref<pa::GameObject>::ofId(id).get();
        if (o->active() && posed(*o)) posedNow.push_back(id);
    }
    auto redrawTree = [&](pa::ObjectId id) {
        const pa::GameObject* o = pa::Ref<pa::GameObject>::ofId(id).get();
        if (!o) return;
        struct Walk {
            static void visit(ViewCache& cache, const pa::GameObject& g) {
                cache.refreshMesh(g);
                for (const pa::GameObject* child : g.children())
                    visit(cache, *child);
            }
        };
        Walk::visit(*this, *o);
    };
    for (pa::ObjectId id : posedNow)
        redrawTree(id);
    for (pa::ObjectId id : posedLast_)
        if (std::find(posedNow.begin(), posedNow.end(), id) == posedNow.end()) redrawTree(id);
    posedLast_ = std::move(posedNow);

    if (placeEverything || cover_.drawnCount() > kSpriteGrowthBeforeRebuild * spritesAtRebuild_ +
                                                     kSpriteSlackBeforeRebuild)
        placeAll();
    restSprites();
    closeHoles();
    // A sprite that came and went in this gathering left a slot past the end.
    std::erase_if(out.layer.draw,
                  [&](std::uint32_t slot) { return slot >= out.layer.sprites.size(); });
    std::sort(out.layer.draw.begin(), out.layer.draw.end());
    out.layer.draw.erase(std::unique(out.layer.draw.begin(), out.layer.draw.end()),
                         out.layer.draw.end());
    if (out.layer.redraw) out.layer.draw.clear();
    cover_.occupied(out.layer.occupied);
    gatherEveryFrame(scene);
}

}  // namespace detail

void SceneView::clear() {
    camera = {};
    light = {};
    for (auto& b : opaque)
        b.clear();
    for (auto& c : opaqueChanges)
        c = BucketChanges{};
    for (auto& b : transparent)
        b.clear();
    particles.clear();
    layer = SpriteLayer{};
    labels.clear();
    uiObjects.clear();
    culled = 0;
    hidden = 0;
    ++gathering;
    cache.reset();
}

std::size_t SceneView::instanceCount() const {
    auto drawn = [](const MeshInstance& i) { return i.emissive >= 0.0f; };
    std::size_t n = particles.size() + static_cast<std::size_t>(std::count_if(
                                           layer.sprites.begin(), layer.sprites.end(), drawn));
    for (const auto& b : opaque)
        n += static_cast<std::size_t>(std::count_if(
            b.begin(), b.end(), [](const MeshInstance& i) { return i.emissive >= 0.0f; }));
    for (const auto& b : transparent)
        n += b.size();
    return n;
}

std::vector<SlotRun> slotRunsToUpload(const BucketChanges& changes, std::size_t size) {
    std::vector<SlotRun> runs;
    if (size == 0) return runs;
    if (changes.all) {
        runs.push_back({0, static_cast<std::uint32_t>(size)});
        return runs;
    }
    std::vector<std::uint32_t> slots;
    for (std::uint32_t s : changes.slots)
        if (s < size) slots.push_back(s);
    std::sort(slots.begin(), slots.end());
    for (std::uint32_t s : slots) {
        if (!runs.empty() && s < runs.back().first + runs.back().count) continue;
        if (!runs.empty() && s == runs.back().first + runs.back().count)
            ++runs.back().count;
        else
            runs.push_back({s, 1});
    }
    return runs;
}

void collectSceneView(const pa::Scene& scene, pa::Vec2 screenPoints, SceneView& out,
                      pa::Vec2 screenPixels) {
    if (screenPixels.x <= 0.0f || screenPixels.y <= 0.0f) screenPixels = screenPoints;
    if (!out.cache) out.cache = std::make_shared<detail::ViewCache>();
    ++out.gathering;
    out.cache->gather(scene, screenPoints, screenPixels, out);
}

}  // namespace app
