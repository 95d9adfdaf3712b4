// Typed reads and writes of the save-store keys, with each key's own default.
#pragma once

#include <initializer_list>
#include <span>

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

// Writes that belong together (a price and what it bought) go in one batch: a restart after
// a kill finds all of them or none.
inline pa::SaveWrite intWrite(const SaveKey& key, int value) {
    return pa::SaveWrite::ofInt(key.name, value);
}
inline pa::SaveWrite floatWrite(const SaveKey& key, float value) {
    return pa::SaveWrite::ofFloat(key.name, value);
}
inline void writeTogether(pa::Services& services, std::initializer_list<pa::SaveWrite> writes) {
    services.save().setAll(std::span(writes.begin(), writes.size()));
}

}  // namespace shell
