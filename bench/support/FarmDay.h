// The farm left to run as the soak runs it: five trees, eight pickers, a fresh save store,
// the engine's seed, frames of 1/60 s. The same steps reach the same state in every
// benchmark that starts it.
#pragma once

#include "platform/engine/Engine.h"
#include "platform/save/SaveStore.h"

namespace pa::bench {

inline constexpr int kFarmFramesPerHour = 60 * 3600;

inline void startFarmDay(Engine& engine) {
    engine.save().setInt("tree", 5);
    engine.save().setInt("employee", 8);
    engine.loadSceneNow("fruit");
}

}  // namespace pa::bench
