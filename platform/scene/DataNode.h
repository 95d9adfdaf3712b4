// A JSON value of a scene file together with where it sits, so that every complaint
// names the file, the object path and the field:
//   scenes/burger1.json: objects/Player/collider/size: expected 3 numbers
#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Error.h"
#include "platform/core/Math.h"

namespace pa {

class SceneError : public EngineError {
public:
    using EngineError::EngineError;
};

class DataNode {
public:
    DataNode(const nlohmann::json& json, const std::string& file, std::string path)
        : json_(&json), file_(&file), path_(std::move(path)) {}

    const nlohmann::json& json() const { return *json_; }
    const std::string& file() const { return *file_; }
    const std::string& path() const { return path_; }

    bool isObject() const { return json_->is_object(); }
    bool isArray() const { return json_->is_array(); }
    bool isString() const { return json_->is_string(); }
    bool has(std::string_view key) const;
    // The member `key`; an error when absent.
    DataNode at(std::string_view key) const;
    // Element `index` of an array.
    DataNode at(std::size_t index) const;
    std::size_t size() const { return json_->size(); }

    // This value as a given kind; an error naming the expected kind otherwise.
    float asFloat() const;
    int asInt() const;
    bool asBool() const;
    std::string asString() const;
    Vec2 asVec2() const;
    Vec3 asVec3() const;
    // [r, g, b] or [r, g, b, a] in [0, 1].
    Vec4 asColor() const;

    // Optional members with defaults.
    float getFloat(std::string_view key, float fallback) const;
    // An optional number that must lie in [lo, hi]: outside, an error "KEY is in [lo, hi]"
    // (followed by `unit` when given) at the member.
    float getFloatIn(std::string_view key, float fallback, float lo, float hi,
                     std::string_view unit = {}) const;
    int getInt(std::string_view key, int fallback) const;
    bool getBool(std::string_view key, bool fallback) const;
    std::string getString(std::string_view key, const std::string& fallback) const;
    Vec2 getVec2(std::string_view key, Vec2 fallback) const;
    Vec3 getVec3(std::string_view key, Vec3 fallback) const;
    Vec4 getColor(std::string_view key, Vec4 fallback) const;

    // An error for any member not in `keys` (catches typos in scene files).
    void allowOnly(std::initializer_list<std::string_view> keys) const;
    void allowOnly(std::span<const std::string_view> keys) const;
    // Requires this value to be a JSON object.
    void expectObject() const;

    [[noreturn]] void fail(const std::string& what) const;

private:
    const nlohmann::json* json_;
    const std::string* file_;
    std::string path_;
};

}  // namespace pa
