/*
 * Turns a scene into the lists that a renderer draws, doing work mainly for what changed since the
 * last gathering. Control enters at collectSceneView, which gives the view a cache on first use
 * and hands over to ViewCache::gather. That settles the camera first, then updates opaque meshes
 * and resting sprites from the scene's change lists, or places everything again when the view
 * moved. It ends with gatherEveryFrame, which rebuilds the short lists from nothing. The cache
 * writes straight into the SceneView it was given, so the same view object has to come back each
 * frame for the saving to work. The free functions at the end work out which slots a copy of a
 * bucket must take.
 */
#include "app/render/SceneView.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>

#include "app/detail/ViewCache.h"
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

namespace detail {

// The first active camera and the first active light in the scene's object order win, and the walk
// stops once both are found. Their objects are remembered, not the components, so viewCamera
// fetches the components again each time and picks up changed settings. With none found the
// reference is empty.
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

// Both views go back to their defaults first, so a scene without a light is still lit from the
// default direction, and one without a camera leaves found false, which gather and
// gatherEveryFrame test.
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
    // A screen of no height would divide by zero here, so it counts as square.
    const float aspect = points_.y > 0.0f ? points_.x / points_.y : 1.0f;
    const float fov = glm::radians(camera->fieldOfView);
    Mat4 view = glm::lookAtLH(pa::toGlm(c.eye), pa::toGlm(c.eye + c.forward), pa::toGlm(o->up()));
    Mat4 proj = glm::perspectiveLH_NO(fov, aspect, camera->nearPlane, camera->farPlane);
    c.viewProjection = proj * view;
    c.tanHalfFov = std::tan(0.5f * fov);
    // Half the screen height over the tangent of half the view angle. With 600 points and 60
    // degrees this is 600 / (2 * 0.577), about 520, so a label of size 1 at depth 10 comes out
    // about 52 points tall.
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
    // Ids of destroyed objects are dropped before the loops below, which use the looked-up object
    // without a null check.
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
            // Depth is measured along the view direction, not as the distance to the eye, and it
            // also picks the level of detail.
            const float depth = pa::dot(e.centre - cam.eye, cam.forward);
            sorted.push_back({depth, bucketOf(e.mesh, detailOf(e, depth)), index});
        }
        // Far to near, because blending needs what lies behind to be drawn first. Equal depths
        // fall back to the entry index, so that meshes at the same depth do not swap places
        // between frames.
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
            // Under this projection clip.w is the depth in front of the camera. Labels at or
            // behind the eye must go before the division, which would blow up or mirror them onto
            // the screen.
            if (clip.w <= 1e-4f) continue;
            Vec3 ndc = Vec3(clip) / clip.w;
            if (ndc.z < -1.0f || ndc.z > 1.0f) continue;
            // Maps -1..1 to screen points and turns y over, since the screen counts downwards. On
            // an 800 by 600 screen, ndc (0, 0.5) lands at (400, 150).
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
    // culled_ holds the count kept between frames, while see-through meshes are tested again each
    // time, so their number is added here and not stored.
    out.culled = culled_ + culledNow;
    out.hidden = cover_.hiddenCount();
    // UI objects sit on the canvas, not in the world: each shown canvas's shown tree.
    for (pa::ObjectId id : canvases_) {
        const pa::GameObject* c = pa::Ref<pa::GameObject>::ofId(id).get();
        if (!c->active()) continue;
        // A canvas inside another is gathered with the outer one.
        bool inner = false;
        // Climbs the parents until one carries a canvas. Without this test the objects of a nested
        // canvas would be listed twice, once by each walk.
        for (const pa::GameObject* p = c->parent(); p && !inner; p = p->parent())
            inner = p->get<pa::Canvas>() != nullptr;
        if (inner) continue;
        struct Walk {
            static void visit(const pa::GameObject& o, std::vector<const pa::GameObject*>& to) {
                // An inactive object ends the walk for its whole subtree. Its own flag is enough,
                // as the walk starts from an active canvas and passes only through active parents.
                if (!o.activeSelf()) return;
                to.push_back(&o);
                for (const pa::GameObject* child : o.children())
                    visit(*child, to);
            }
        };
        Walk::visit(*c, out.uiObjects);
    }
    // The walks list objects tree by tree; sorting by id puts all canvases together into one
    // creation order.
    std::sort(out.uiObjects.begin(), out.uiObjects.end(),
              [](const pa::GameObject* a, const pa::GameObject* b) { return a->id() < b->id(); });
}

// The order of the steps matters: change lists are emptied before anything writes to them, the
// camera is settled before meshes are placed, and the lists made afresh each frame come last, when
// the entries they read are up to date.
void ViewCache::gather(const pa::Scene& scene, pa::Vec2 points, pa::Vec2 pixels, SceneView& out) {
    // The address is compared as well as the scene's serial, because a copied SceneView shares its
    // cache with the original. The cache's slots describe one view's buckets, so the other view
    // has to start over.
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
    // Compared before the stored sizes are overwritten on the next lines.
    const bool screenMoved = points != points_ || pixels != pixels_;
    points_ = points;
    pixels_ = pixels;

    // The camera first: culling, detail and the cover need it.
    if (!fresh) {
        // Taking the lists is the drawing's bookkeeping; the scene itself stays as it is.
        const_cast<pa::Scene&>(scene).takeDrawChanges(changed_, gone_);
        // An entry is stored as its index plus one, with zero for none, hence the subtraction. The
        // generation must match too: an object index can be used again, and a late notice about
        // the old object must not drop the entry of the new one.
        for (pa::ObjectId id : gone_)
            if (id.index < slots_.size() && slots_[id.index].generation == id.generation &&
                slots_[id.index].entry)
                dropEntry(slots_[id.index].entry - 1);
        // A new search is needed only when a changed object with a camera or light is not one of
        // the two in use, or is no longer active. A camera that merely moves keeps its place and
        // costs no walk over the scene.
        for (const pa::GameObject* o : changed_) {
            const bool camera = o->get<pa::Camera>() || o->get<pa::Light>();
            if (camera && ((o != camera_.get() && o != light_.get()) || !o->active()))
                findCamera_ = true;
        }
    }
    if (findCamera_) findCameraAndLight(scene);
    // A copy, since viewCamera overwrites out.camera and cameraMoved needs both states.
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
        // Inactive objects are passed on here, unlike in a fresh start, because one that was just
        // switched off may still have an instance to take away.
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
    // Children are refreshed too, as a pose moves everything below the posed object. The null
    // check is for posedLast_, whose objects may have been destroyed since the last gathering.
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

    // Even with a still camera, everything is placed again once the drawn sprites outgrow a
    // multiple of their number at the last rebuild plus a fixed slack. The slack keeps a small
    // count from causing rebuilds over a few new sprites.
    if (placeEverything || cover_.drawnCount() > kSpriteGrowthBeforeRebuild * spritesAtRebuild_ +
                                                     kSpriteSlackBeforeRebuild)
        placeAll();
    restSprites();
    closeHoles();
    // A sprite that came and went in this gathering left a slot past the end.
    std::erase_if(out.layer.draw,
                  [&](std::uint32_t slot) { return slot >= out.layer.sprites.size(); });
    // A slot can be listed more than once in a gathering; sorting brings repeats together so that
    // unique can remove them, and gives the ascending order the layer promises.
    std::sort(out.layer.draw.begin(), out.layer.draw.end());
    out.layer.draw.erase(std::unique(out.layer.draw.begin(), out.layer.draw.end()),
                         out.layer.draw.end());
    if (out.layer.redraw) out.layer.draw.clear();
    cover_.occupied(out.layer.occupied);
    gatherEveryFrame(scene);
}

}  // namespace detail

// The gathering count goes up instead of back to zero, so a GPU copy sees that it missed
// something. The fresh BucketChanges and SpriteLayer ask for everything to be sent and drawn, and
// dropping the cache makes the next collectSceneView create a new one.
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

// Slots may come unsorted, repeated or past the end. For size 8, slots 7, 3, 4, 4, 9 lose the 9
// and sort to 3, 4, 4, 7, which gives the runs {3, 2} and {7, 1}.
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

// Pending slots stay listed even where the instances agree, because the copy has not taken them
// yet. Slots past the end of `before` count as different; a shorter `after` lists nothing for its
// lost tail. Repeats are left in, as slotRunsToUpload merges them.
BucketChanges slotsThatDiffer(const std::vector<MeshInstance>& before,
                              const std::vector<MeshInstance>& after, const BucketChanges& pending) {
    if (pending.all) return pending;
    BucketChanges changes{false, pending.slots};
    for (std::size_t i = 0; i < after.size(); ++i)
        if (i >= before.size() || before[i] != after[i])
            changes.slots.push_back(static_cast<std::uint32_t>(i));
    return changes;
}

void collectSceneView(const pa::Scene& scene, pa::Vec2 screenPoints, SceneView& out,
                      pa::Vec2 screenPixels) {
    if (screenPixels.x <= 0.0f || screenPixels.y <= 0.0f) screenPixels = screenPoints;
    if (!out.cache) out.cache = std::make_shared<detail::ViewCache>();
    ++out.gathering;
    out.cache->gather(scene, screenPoints, screenPixels, out);
}

}  // namespace app
