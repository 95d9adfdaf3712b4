// The base class of every game script. A script overrides the hooks it uses; the engine
// calls them on its single game thread, one at a time:
//   onWake        the first time the object is active (scene load, spawn, first show)
//   onStart       before the script's first frame or physics hook
//   onFrame       every frame, also at time scale 0
//   onPhysicsStep every fixed step of 0.02 s of scaled time (frameTime() is the step)
//   onContact*    3D trigger contacts with `other`, read after each physics step
//   onContactStay2D / onCollisionBegin2D   contacts of 2D canvas bodies
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Services.h"

namespace pa {

class GameObject;
class Scene;
class ScriptType;
struct MethodInfo;

// A registered method's identity: the bytes of its member pointer, so that a timer
// named by `&burgerPlayer::finish` finds the method the class registered.
using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;

template <class T>
MethodKey methodKey(void (T::*method)()) {
    static_assert(sizeof(method) <= sizeof(MethodKey), "member pointer wider than a key");
    MethodKey key{};
    std::memcpy(key.data(), &method, sizeof(method));
    return key;
}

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
    Services& services() const { return *services_; }

    // Scaled seconds since the last frame; inside onPhysicsStep, the fixed step.
    float frameTime() const;

    // Timers calling one of this script's registered methods (b.method(...)):
    //   invoke(&burgerPlayer::finish, 1.0f);
    // A method the class did not register is an error at the request. Times are scaled
    // seconds. [Limit: interval > 0]
    template <class T>
    requires std::derived_from<T, Script>
    void invoke(void (T::*method)(), float delay) {
        invokeMethod(registered(methodKey(method)), delay, 0.0f);
    }
    template <class T>
    requires std::derived_from<T, Script>
    void invokeRepeating(void (T::*method)(), float firstDelay, float interval) {
        invokeMethod(registered(methodKey(method)), firstDelay, interval, true);
    }
    template <class T>
    requires std::derived_from<T, Script>
    void cancelInvoke(void (T::*method)()) { cancelMethod(registered(methodKey(method))); }

private:
    friend class Scene;
    friend class TimerQueue;
    Scene& scene() const;
    const MethodInfo& registered(const MethodKey& key) const;
    void invokeMethod(const MethodInfo& method, float delay, float interval,
                      bool repeating = false);
    void cancelMethod(const MethodInfo& method);

    GameObject* object_ = nullptr;
    const ScriptType* type_ = nullptr;
    Services* services_ = nullptr;
    bool started_ = false;
    // First of this script's pending timers (TimerQueue's chain), or none.
    std::uint32_t timerHead_ = 0xffffffffu;
};

}  // namespace pa
