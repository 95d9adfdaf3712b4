// Typed reads and writes of the save-store keys, with each key's own default.
#pragma once

#include "platform/engine/Engine.h"
#include "platform/save/SaveStore.h"
#include "shell/SaveKeys.h"

namespace shell {

inline int readInt(pa::Engine& engine, const SaveKey& key) {
    return engine.save().getInt(key.name, static_cast<int>(key.fallback));
}
inline float readFloat(pa::Engine& engine, const SaveKey& key) {
    return engine.save().getFloat(key.name, key.fallback);
}
inline void writeInt(pa::Engine& engine, const SaveKey& key, int value) {
    engine.save().setInt(key.name, value);
}
inline void writeFloat(pa::Engine& engine, const SaveKey& key, float value) {
    engine.save().setFloat(key.name, value);
}

}  // namespace shell
