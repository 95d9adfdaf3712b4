// The game's persistent integers and floats by key, as scripts see them. The save store
// (platform/save) is the one implementation; tests may give their own.
#pragma once

#include <string_view>

namespace pa {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    // The stored value; `fallback` when the key is unset or holds the other kind.
    virtual int getInt(std::string_view key, int fallback) const = 0;
    virtual float getFloat(std::string_view key, float fallback) const = 0;
    // One committed write each: a killed process keeps it.
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
};

}  // namespace pa
