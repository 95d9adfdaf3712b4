// What the player draws, as data that scenes declare and scripts change: a primitive mesh
// with a material, the camera, the light, particle bursts and animators. No drawing here.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RenderAssets.h"

namespace pa {

class ComponentTable;

// Unit-sized primitives (a 1 x 1 x 1 box, a sphere of diameter 1, ...) scaled by the
// object's transform.
enum class MeshKind { Box, Sphere, Cylinder, Capsule, Plane };

const char* meshKindName(MeshKind kind);

class MeshRenderer : public ComponentOf<MeshRenderer> {
public:
    MeshKind mesh = MeshKind::Box;
    // Scripts swap it by name through the scene's assets. Never null after loading.
    const Material* material() const { return material_; }
    // Tells the scene, so that the drawing looks at the object again.
    void setMaterial(const Material* m);

private:
    const Material* material_ = nullptr;
};

class Camera : public ComponentOf<Camera> {
public:
    // Vertical field of view in degrees. [Limit: 1 .. 179]
    float fieldOfView = 60.0f;
    float nearPlane = 0.3f;
    float farPlane = 500.0f;
    Vec4 background{0.53f, 0.75f, 0.92f, 1.0f};
};

// A directional light shining along the object's forward axis.
class Light : public ComponentOf<Light> {
public:
    Vec4 color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;
};

// A burst of particles each time its object is shown (and at load when shown).
class ParticleEffect : public ComponentOf<ParticleEffect> {
public:
    Vec4 color{1.0f, 0.85f, 0.2f, 1.0f};
    int count = 24;
    // Seconds a burst lasts. [Limit: > 0]
    float duration = 1.0f;
    float speed = 3.0f;
    // Real time (Clock::realTime) of the last burst, or below 0 before the first; set by
    // the engine. Bursts play in real time, so a win effect shown as the game freezes
    // still bursts.
    double burstTime = -1.0;
};

// Swaps character animation controllers (walk, idle, punch, dance, lost).
class Animator : public ComponentOf<Animator> {
public:
    const AnimController* controller() const { return controller_; }
    // Changing to another controller restarts its clock; the same one keeps playing.
    void setController(const AnimController* c) {
        if (c == controller_) return;
        controller_ = c;
        sinceSwap_ = 0.0f;
    }
    // Scaled seconds since the last swap.
    float timeSinceSwap() const { return sinceSwap_; }
    void advance(float dt) { sinceSwap_ += dt; }

private:
    const AnimController* controller_ = nullptr;
    float sinceSwap_ = 0.0f;
};

// A character's animator: the object's own, else the first one below it (depth first, in
// scene order), or nullptr. A character keeps it on a model below when its own object also
// carries what must not sway with the pose (a following camera).
Animator* findAnimator(const GameObject& character);

// Readers for "mesh", "camera", "light", "particles" and "animator", and for the
// "materials" and "animations" asset sections.
void registerRenderComponents(ComponentTable& table);

}  // namespace pa
