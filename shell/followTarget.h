// Keeps an object (a camera) at the offset from a target that it had at the start, along
// the world axes that `axes` marks (1 follows, 0 leaves the axis to the object's own
// parent). A camera on a rig or a carrier that follows its runner this way keeps the
// runner in view when the stick pulls it away from the rig.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

class followTarget : public pa::Script {
public:
    static void bind(pa::ScriptBinder<followTarget>& b);

    void onStart() override;
    void onFrame() override;

    // Scene-set: what to follow; with none set the object stays where its parent puts it.
    pa::Ref<pa::GameObject> target;
    // Scene-set: per world axis, 1 to follow the target, 0 not to.
    pa::Vec3 axes{0.0f, 0.0f, 1.0f};

private:
    // The object's world position less the target's, at the start.
    pa::Vec3 offset{0.0f};
};
