/*
 * Turns the render entries of a scene file into components and assets. registerRenderComponents
 * gives the table a reader for each key; a component reader adds its component to the object
 * first, then replaces defaults with the node's values and reports bad ones on the node at fault.
 * Meshes and animators refer to materials and controllers by name, so those must already be in the
 * scene's assets when objects are read.
 */
#include "platform/render/RenderComponents.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/scene/ComponentTable.h"

namespace pa {

Animator* findAnimator(const GameObject& character) {
    if (auto* a = character.get<Animator>()) return a;
    // A whole branch is searched before the next child: an animator deep under the first child
    // wins over one directly on the second.
    for (const GameObject* c : character.children())
        if (auto* a = findAnimator(*c)) return a;
    return nullptr;
}

const char* meshKindName(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
            return "box";
        case MeshKind::Sphere:
            return "sphere";
        case MeshKind::Cylinder:
            return "cylinder";
        case MeshKind::Capsule:
            return "capsule";
        case MeshKind::Plane:
            return "plane";
    }
    // Reached only when `kind` holds a value outside the enumerators.
    return "box";
}

void MeshRenderer::setMaterial(const Material* m) {
    // Setting the same material again does not notify the scene.
    if (m == material_) return;
    material_ = m;
    // Before the renderer is attached there is no object to report, but the material is kept.
    if (!attached()) return;
    if (Scene* scene = Scene::of(object())) scene->drawChanged(object());
}

namespace {

// "mesh": {"shape": "box", "material": "red"} or the short form "mesh": "box".
void readMesh(const DataNode& node, GameObject& object, LoadContext& ctx) {
    auto& r = object.add<MeshRenderer>();
    std::string shape;
    if (node.isString()) {
        shape = node.asString();
    } else {
        node.allowOnly({"shape", "material"});
        shape = node.at("shape").asString();
    }
    // A shape missing from this list is refused, even if meshKindName can name it.
    static const MeshKind kinds[] = {MeshKind::Box, MeshKind::Sphere, MeshKind::Cylinder,
                                     MeshKind::Capsule, MeshKind::Plane};
    bool found = false;
    for (MeshKind k : kinds) {
        if (shape == meshKindName(k)) {
            r.mesh = k;
            found = true;
        }
    }
    // The short form has no "shape" node, so the error goes on the node itself.
    if (!found) (node.isString() ? node : node.at("shape")).fail("unknown mesh \"" + shape + "\"");
    // Every scene has a "default" material (see registerRenderComponents).
    r.setMaterial(!node.isString() && node.has("material")
                      ? &assetAt<Material>(node.at("material"), ctx.scene.assets(), "material")
                      : ctx.scene.assets().find<Material>("default"));
}

void readCamera(const DataNode& node, GameObject& object, LoadContext&) {
    node.allowOnly({"fov", "near", "far", "background"});
    auto& c = object.add<Camera>();
    c.fieldOfView = node.getFloat("fov", c.fieldOfView);
    // The default of 60 is in range, so a failure here means "fov" is present and at("fov") can
    // find it.
    if (c.fieldOfView < 1.0f || c.fieldOfView > 179.0f) node.at("fov").fail("fov is in [1, 179]");
    c.nearPlane = node.getFloat("near", c.nearPlane);
    c.farPlane = node.getFloat("far", c.farPlane);
    // Checked as a pair, after defaults: "near": 600 alone fails against the default far of 500.
    // The negated test also refuses NaN.
    if (!(c.nearPlane > 0.0f && c.farPlane > c.nearPlane)) node.fail("needs 0 < near < far");
    c.background = node.getColor("background", c.background);
}

void readLight(const DataNode& node, GameObject& object, LoadContext&) {
    node.allowOnly({"color", "intensity"});
    auto& l = object.add<Light>();
    l.color = node.getColor("color", l.color);
    l.intensity = node.getFloat("intensity", l.intensity);
}

void readParticles(const DataNode& node, GameObject& object, LoadContext&) {
    node.allowOnly({"color", "count", "duration", "speed"});
    auto& p = object.add<ParticleEffect>();
    p.color = node.getColor("color", p.color);
    p.count = node.getInt("count", p.count);
    if (p.count < 1 || p.count > 1000) node.at("count").fail("count is in [1, 1000]");
    p.duration = node.getFloat("duration", p.duration);
    if (!(p.duration > 0.0f)) node.at("duration").fail("duration must be above 0");
    p.speed = node.getFloat("speed", p.speed);
}

// "animator": {"controller": "idle"}
void readAnimator(const DataNode& node, GameObject& object, LoadContext& ctx) {
    node.allowOnly({"controller"});
    auto& a = object.add<Animator>();
    // Without a controller the animator is still added, holding null until setController is
    // called.
    if (node.has("controller")) {
        a.setController(&assetAt<AnimController>(node.at("controller"), ctx.scene.assets(),
                                                 "animation controller"));
    }
}

// The error text in readAnimation repeats these names, so change both together.
const char* const kPoses[] = {"walk", "idle", "punch", "dance", "lost"};

void readMaterial(const DataNode& m, Material& mat) {
    m.allowOnly({"color", "emissive"});
    mat.color = m.getColor("color", mat.color);
    mat.emissive = m.getBool("emissive", false);
}

void readAnimation(const DataNode& an, AnimController& a) {
    an.allowOnly({"pose"});
    // An empty "walk" entry gets the pose walk, while an empty "run" entry fails below, with the
    // error on the entry because it has no "pose" node.
    a.pose = an.getString("pose", a.name);
    bool known = false;
    for (const char* p : kPoses)
        known = known || a.pose == p;
    if (!known)
        (an.has("pose") ? an.at("pose") : an).fail("pose is walk, idle, punch, dance or lost");
}

}  // namespace

void registerRenderComponents(ComponentTable& table) {
    // Every scene has a "default" material, which its file may restyle.
    table.addScenePreparer([](Scene& scene) { scene.assets().add<Material>("default"); });
    table.addAssets<Material>("materials", "material", readMaterial);
    table.addAssets<AnimController>("animations", "animation controller", readAnimation);
    table.add("mesh", readMesh);
    table.add("camera", readCamera);
    table.add("light", readLight);
    table.add("particles", readParticles);
    table.add("animator", readAnimator);
}

}  // namespace pa
