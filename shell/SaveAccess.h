// Typed reads and writes of the save-store keys, with each key's own default.
#pragma once

#include "platform/core/KeyValueStore.h"
#include "platform/core/Services.h"
#include "shell/SaveKeys.h"

namespace shell {

inline int readInt(pa::Services& services, const SaveKey& key) {
    return services.save().getInt(key.name, static_cast<int>(key.fallback));
}
inline float readFloat(pa::Services& services, const SaveKey& key) {
    return services.save().getFloat(key.name, key.fallback);
}
inline void writeInt(pa::Services& services, const SaveKey& key, int value) {
    services.save().setInt(key.name, value);
}
inline void writeFloat(pa::Services& services, const SaveKey& key, float value) {
    services.save().setFloat(key.name, value);
}

}  // namespace shell
