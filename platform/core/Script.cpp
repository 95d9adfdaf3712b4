/*
 * Checks a script's timer requests before passing them to its scene's queue, and picks the time
 * step its hooks read.
 */
#include "platform/core/Script.h"

#include <string>

#include "platform/core/Constants.h"
#include "platform/core/Error.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/ScriptRegistry.h"

namespace pa {

// A template's prototype has no scene, so this needs an object that belongs to one.
Scene& Script::scene() const {
    return *Scene::of(*object_);
}

float Script::frameTime() const {
    const Clock& c = scene().clock();
    return c.inPhysicsStep ? kPhysicsStep : c.frameTime;
}

// Cancelling passes through here too, so an unregistered method throws even with no timer pending.
const MethodInfo& Script::registered(const MethodKey& key) const {
    const MethodInfo* m = type().method(key);
    if (!m) {
        throw EngineError("timer on " + object().path() + ": script " + type().name() +
                          " calls a method it did not register");
    }
    return *m;
}

void Script::invokeMethod(const MethodInfo& method, float delay, float interval, bool repeating) {
    // The negated test also refuses a NaN interval.
    if (repeating && !(interval > 0.0f)) {
        throw EngineError("timer on " + object().path() + ": repeating call of \"" + method.name +
                          "\" needs an interval above 0");
    }
    Scene& sc = scene();
    // At clock time 10, a delay of 1.5 gives 11.5.
    sc.timers().add(*this, method, sc.clock().time + delay, repeating ? interval : 0.0);
}

void Script::cancelMethod(const MethodInfo& method) {
    scene().timers().cancel(*this, method);
}

}  // namespace pa
