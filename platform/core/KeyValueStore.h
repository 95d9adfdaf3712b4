// The game's persistent integers and floats by key, as scripts see them. The save store
// (platform/save) is the one implementation; tests may give their own.
#pragma once

#include <span>
#include <string_view>

namespace pa {

// One value of a batch of writes that belong together (a price and what it bought).
struct SaveWrite {
    std::string_view key;
    bool isFloat = false;
    int intValue = 0;
    float floatValue = 0.0f;

    static SaveWrite ofInt(std::string_view key, int value) { return {key, false, value, 0.0f}; }
    static SaveWrite ofFloat(std::string_view key, float value) { return {key, true, 0, value}; }
};

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    // The stored value; `fallback` when the key is unset or holds the other kind.
    virtual int getInt(std::string_view key, int fallback) const = 0;
    virtual float getFloat(std::string_view key, float fallback) const = 0;
    // One committed write each: a killed process keeps it.
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    // Every value, in order, as one committed write: a killed process keeps all or none.
    virtual void setAll(std::span<const SaveWrite> values) = 0;
};

}  // namespace pa
