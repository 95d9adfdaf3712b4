/*
 * Turns a scene into the flat lists that one frame draws. A loop over the objects picks the camera
 * and light, then a recursive walk from the roots multiplies matrices down the tree and files what
 * it meets as mesh instances, particles, labels or UI objects. See-through instances, labels and
 * UI objects are sorted only after the walk, since their order depends on the whole scene. With no
 * camera the walk still gathers the UI, but skips everything placed in the world.
 */
#include "app/render/SceneView.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>

#include "app/render/Particles.h"
#include "app/render/Poses.h"
#include "platform/core/GameObject.h"
#include "platform/core/GlmConvert.h"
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

// The first three components of a matrix column.
Vec3 xyzOf(const glm::vec4& column) {
    return Vec3(pa::fromGlm(column));
}

// Largest scale along the matrix's three axes: columns of length 1, 3 and 2 give 3. Comparing
// squares leaves a single root to take.
float maxColumnLength(const Mat4& m) {
    float a = pa::dot(xyzOf(m[0]), xyzOf(m[0]));
    float b = pa::dot(xyzOf(m[1]), xyzOf(m[1]));
    float c = pa::dot(xyzOf(m[2]), xyzOf(m[2]));
    return std::sqrt(std::max({a, b, c}));
}

// The translation lands in the w of each row. The fourth row of an affine matrix is 0, 0, 0, 1, so
// it is not stored.
MeshInstance instanceOf(const Mat4& m, Vec4 color, bool emissive) {
    // glm is column-major: m[column][row].
    return {{m[0][0], m[1][0], m[2][0], m[3][0]},
            {m[0][1], m[1][1], m[2][1], m[3][1]},
            {m[0][2], m[1][2], m[2][2], m[3][2]},
            color,
            emissive ? 1.0f : 0.0f};
}

// Six planes whose normals point into the view, so a point inside has a distance of zero or more
// to each.
struct Frustum {
    std::array<Vec4, 6> planes;

    // A point is in view when -w <= x, y, z <= w in clip space. The test -w <= x is the same as
    // (row 3 + row 0) . p >= 0, which gives the planes straight in world space. The depth pair
    // relies on a projection with depth from -1 to 1.
    explicit Frustum(const Mat4& vp) {
        auto row = [&](int i) { return Vec4(vp[0][i], vp[1][i], vp[2][i], vp[3][i]); };
        planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                  row(3) - row(1), row(3) + row(2), row(3) - row(2)};
        // Unit normals make plane distances world lengths, which can be compared with a radius.
        for (Vec4& p : planes)
            p /= std::max(1e-12f, pa::length(Vec3(p)));
    }
    // Rejects a sphere only when it lies wholly behind one plane. One near a corner of the view
    // may pass though it is outside, which costs a draw but drops nothing visible.
    bool sees(Vec3 centre, float radius) const {
        for (const Vec4& p : planes)
            if (pa::dot(Vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

// A see-through instance held back, with the bucket it belongs to, until all depths are known.
struct Transparent {
    float depth;
    std::size_t bucket;
    MeshInstance instance;
};

// Walks the shown object tree once, parents before children, carrying world matrices.
class Collector {
public:
    Collector(const pa::Scene& scene, pa::Vec2 screen, SceneView& out)
        : scene_(scene), screen_(screen), out_(out) {}

    void run() {
        // The camera and light come first: culling and detail need the camera.
        findCameraAndLight();
        // Children are reached through their parents, so starting at the active roots visits no
        // object twice.
        std::vector<const pa::GameObject*> roots;
        for (const pa::GameObject* o : scene_.objects())
            if (!o->parent() && o->activeSelf()) roots.push_back(o);
        if (out_.camera.found) frustum_.emplace(out_.camera.viewProjection);
        for (const pa::GameObject* r : roots)
            visit(*r, Mat4(1.0f), false);
        finish();
    }

private:
    static Mat4 localMatrix(const pa::GameObject& o) {
        Mat4 m = glm::translate(Mat4(1.0f), pa::toGlm(o.localPosition())) *
                 glm::mat4_cast(pa::toGlm(o.localRotation()));
        // The pose goes in before the scale, so its offset turns with the object but is not
        // stretched by the object's own scale. A pose scale of 0.8 on a local scale of 2 gives
        // 1.6. Children inherit the pose through the world matrix.
        if (const auto* a = o.get<pa::Animator>(); a && a->controller()) {
            float height = o.lossyScale().y;
            m *= poseMatrix(samplePose(a->controller()->pose, a->timeSinceSwap(), height));
        }
        return glm::scale(m, pa::toGlm(o.localScale()));
    }

    // The first active camera and the first active light in scene order win. Whichever is not
    // found keeps the defaults set by clear().
    void findCameraAndLight() {
        const pa::Camera* camera = nullptr;
        const pa::Light* light = nullptr;
        for (const pa::GameObject* o : scene_.objects()) {
            if (!o->active()) continue;
            if (!camera) camera = o->get<pa::Camera>();
            if (!light) light = o->get<pa::Light>();
            if (camera && light) break;
        }
        if (light) {
            out_.light.direction = pa::normalize(light->object().forward());
            out_.light.color = Vec3(light->color) * light->intensity;
        }
        if (!camera) return;
        CameraView& c = out_.camera;
        const pa::GameObject& o = camera->object();
        c.found = true;
        c.eye = o.position();
        c.forward = o.forward();
        c.right = o.right();
        c.up = o.up();
        c.background = camera->background;
        // A screen of zero height would divide by zero, so it counts as square.
        const float aspect = screen_.y > 0.0f ? screen_.x / screen_.y : 1.0f;
        const float fov = glm::radians(camera->fieldOfView);
        Mat4 view =
            glm::lookAtLH(pa::toGlm(c.eye), pa::toGlm(c.eye + c.forward), pa::toGlm(o.up()));
        Mat4 proj = glm::perspectiveLH_NO(fov, aspect, camera->nearPlane, camera->farPlane);
        c.viewProjection = proj * view;
        c.tanHalfFov = std::tan(0.5f * fov);
        // A 600 point high screen with a 90 degree field of view gives 600 / (2 * 1) = 300: one
        // unit at depth 10 covers 30 points.
        c.focalLength = screen_.y / (2.0f * c.tanHalfFov);
    }

    void visit(const pa::GameObject& o, const Mat4& parentWorld, bool inCanvas) {
        // Checking the object's own flag is enough, because the walk never goes below an inactive
        // parent.
        if (!o.activeSelf()) return;
        inCanvas = inCanvas || o.get<pa::Canvas>() != nullptr;
        // The flag passes to all descendants, and the canvas object itself is listed too.
        if (inCanvas) {
            // UI objects sit on the canvas, not in the world.
            ui_.push_back(&o);
            for (const pa::GameObject* c : o.children())
                visit(*c, parentWorld, true);
            return;
        }
        const Mat4 world = parentWorld * localMatrix(o);
        if (out_.camera.found) {
            if (const auto* r = o.get<pa::MeshRenderer>()) addMesh(*r, world);
            if (const auto* t = o.get<pa::WorldText>()) addLabel(*t, xyzOf(world[3]));
            // Particles go straight into the box bucket, without the view test or the detail
            // choice that meshes get.
            if (const auto* p = o.get<pa::ParticleEffect>()) {
                float size = kParticleSize * maxColumnLength(world);
                addParticles(*p, xyzOf(world[3]), size, scene_.clock().realTime,
                             out_.opaque[bucketOf(pa::MeshKind::Box, MeshDetail::Fine)]);
            }
        }
        for (const pa::GameObject* c : o.children())
            visit(*c, world, false);
    }

    void addMesh(const pa::MeshRenderer& r, const Mat4& world) {
        const Vec3 centre = xyzOf(world[3]);
        const float radius = meshBoundRadius(r.mesh) * maxColumnLength(world);
        if (frustum_ && !frustum_->sees(centre, radius)) {
            ++out_.culled;
            return;
        }
        // Depth is measured along the camera's forward axis, not as straight-line distance.
        const float depth = pa::dot(centre - out_.camera.eye, out_.camera.forward);
        // Boxes and planes have nothing to spare: they stay in one bucket.
        const bool round = r.mesh != pa::MeshKind::Box && r.mesh != pa::MeshKind::Plane;
        MeshDetail detail = MeshDetail::Fine;
        // With radius 0.5 and focal length 300, depth 10 gives 30 points and stays fine, while
        // depth 11 gives about 27 and turns coarse. A centre level with or behind the camera stays
        // fine, which also avoids dividing by zero.
        if (round && depth > 0.0f &&
            2.0f * radius * out_.camera.focalLength / depth < kCoarseBelowPoints)
            detail = MeshDetail::Coarse;
        const pa::Material* m = r.material;
        Vec4 color = m ? m->color : Vec4(1.0f);
        bool emissive = m && m->emissive;
        std::size_t bucket = bucketOf(r.mesh, detail);
        if (color.w < 0.999f)
            transparent_.push_back({depth, bucket, instanceOf(world, color, emissive)});
        else
            out_.opaque[bucket].push_back(instanceOf(world, color, emissive));
    }

    void addLabel(const pa::WorldText& t, Vec3 position) {
        Vec4 clip = pa::fromGlm(out_.camera.viewProjection * pa::toGlm(Vec4(position, 1.0f)));
        // A point at or behind the camera has no usable perspective divide: a negative w would
        // mirror it onto the screen.
        if (clip.w <= 1e-4f) return;
        Vec3 ndc = Vec3(clip) / clip.w;
        // Only depth is tested, so a label anchored beyond a side edge is kept.
        if (ndc.z < -1.0f || ndc.z > 1.0f) return;
        // The y axis flips here: ndc y = 1 is the top of the screen and becomes 0.
        pa::Vec2 screen{(ndc.x * 0.5f + 0.5f) * screen_.x, (0.5f - ndc.y * 0.5f) * screen_.y};
        float px = t.size * out_.camera.focalLength / clip.w;
        out_.labels.push_back({&t, screen, px, clip.w});
    }

    void finish() {
        std::sort(transparent_.begin(), transparent_.end(),
                  [](const Transparent& a, const Transparent& b) { return a.depth > b.depth; });
        // One sort serves every bucket, because appending in sorted order leaves each bucket far
        // to near.
        for (const Transparent& t : transparent_)
            out_.transparent[t.bucket].push_back(t.instance);
        std::sort(out_.labels.begin(), out_.labels.end(),
                  [](const WorldLabel& a, const WorldLabel& b) { return a.depth > b.depth; });
        // The walk yields tree order, so the ids restore an order that does not depend on
        // parenting.
        std::sort(ui_.begin(), ui_.end(), [](const pa::GameObject* a, const pa::GameObject* b) {
            return a->id() < b->id();
        });
        out_.uiObjects = std::move(ui_);
    }

    const pa::Scene& scene_;
    pa::Vec2 screen_;
    SceneView& out_;
    std::optional<Frustum> frustum_;
    std::vector<Transparent> transparent_;
    std::vector<const pa::GameObject*> ui_;
};

}  // namespace

// Clearing the inner vectors rather than replacing them keeps their memory for the next frame.
void SceneView::clear() {
    camera = {};
    light = {};
    for (auto& b : opaque)
        b.clear();
    for (auto& b : transparent)
        b.clear();
    labels.clear();
    uiObjects.clear();
    culled = 0;
}

// Counts mesh and particle instances; labels and UI objects are not included.
std::size_t SceneView::instanceCount() const {
    std::size_t n = 0;
    for (const auto& b : opaque)
        n += b.size();
    for (const auto& b : transparent)
        n += b.size();
    return n;
}

// The collector only appends to the mesh and label lists, so the last frame must be cleared first.
void collectSceneView(const pa::Scene& scene, pa::Vec2 screenPoints, SceneView& out) {
    out.clear();
    Collector(scene, screenPoints, out).run();
}

}  // namespace app
