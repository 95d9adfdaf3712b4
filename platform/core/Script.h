// The base class of every game script. A script overrides the hooks it uses; the engine
// calls them on its single game thread, one at a time:
//   onWake        the first time the object is active (scene load, spawn, first show)
//   onStart       before the script's first frame or physics hook
//   onFrame       every frame, also at time scale 0
//   onPhysicsStep every fixed step of 0.02 s of scaled time (frameTime() is the step)
//   onContact*    3D trigger contacts with `other`, read after each physics step
//   onContactStay2D / onCollisionBegin2D   contacts of 2D canvas bodies
#pragma once

#include <string_view>

#include "platform/core/Math.h"

namespace pa {

class Engine;
class GameObject;
class Scene;
class ScriptType;

class Script {
public:
    virtual ~Script() = default;

    virtual void onWake() {}
    virtual void onStart() {}
    virtual void onFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onContactBegin(GameObject& other) { (void)other; }
    virtual void onContactStay(GameObject& other) { (void)other; }
    virtual void onContactEnd(GameObject& other) { (void)other; }
    virtual void onContactStay2D(GameObject& other) { (void)other; }
    virtual void onCollisionBegin2D(GameObject& other) { (void)other; }

    GameObject& object() const { return *object_; }
    const ScriptType& type() const { return *type_; }
    bool started() const { return started_; }

protected:
    Engine& engine() const { return *engine_; }
    Scene& scene() const;

    // Scaled seconds since the last frame; inside onPhysicsStep, the fixed step.
    float frameTime() const;

    // Timers by method name (a registered public method of this script). An unknown
    // name is an error at the request. Times are scaled seconds. [Limit: interval > 0]
    void invoke(std::string_view method, float delay);
    void invokeRepeating(std::string_view method, float firstDelay, float interval);
    void cancelInvoke(std::string_view method);

private:
    friend class Scene;
    GameObject* object_ = nullptr;
    const ScriptType* type_ = nullptr;
    Engine* engine_ = nullptr;
    bool started_ = false;
};

}  // namespace pa
