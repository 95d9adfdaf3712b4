#include "platform/core/Script.h"

#include <string>

#include "platform/core/Constants.h"
#include "platform/core/Error.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"

namespace pa {

namespace {

const MethodInfo& methodOrThrow(const Script& s, std::string_view method) {
    const MethodInfo* m = s.type().method(method);
    if (!m) {
        throw EngineError("timer on " + s.object().path() + ": script " + s.type().name() +
                          " has no method \"" + std::string(method) + "\"");
    }
    return *m;
}

}  // namespace

Scene& Script::scene() const {
    return *object_->scene();
}

float Script::frameTime() const {
    const Clock& c = scene().clock();
    return c.inPhysicsStep ? kPhysicsStep : c.frameTime;
}

void Script::invoke(std::string_view method, float delay) {
    const MethodInfo& m = methodOrThrow(*this, method);
    Scene& sc = scene();
    sc.timers().add(*this, m, sc.clock().time + delay, 0.0);
}

void Script::invokeRepeating(std::string_view method, float firstDelay, float interval) {
    const MethodInfo& m = methodOrThrow(*this, method);
    if (!(interval > 0.0f)) {
        throw EngineError("timer on " + object().path() + ": repeating call of \"" +
                          std::string(method) + "\" needs an interval above 0");
    }
    Scene& sc = scene();
    sc.timers().add(*this, m, sc.clock().time + firstDelay, interval);
}

void Script::cancelInvoke(std::string_view method) {
    const MethodInfo& m = methodOrThrow(*this, method);
    scene().timers().cancel(*this, m);
}

}  // namespace pa
