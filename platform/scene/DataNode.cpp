/*
 * Reads parsed JSON through nodes that pair a value with its file and its slash-separated path.
 * Each at() gives a child node with a longer path, the as... methods check kind and range before
 * converting, and the get... methods do the same for optional members. Complaints go through fail,
 * which throws SceneError with that location. A node only points at its JSON value and file name,
 * so both must outlive it.
 */
#include "platform/scene/DataNode.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/Format.h"

namespace pa {

namespace {

std::string join(const std::string& path, std::string_view key) {
    // The top level has an empty path, so the first segment gets no leading slash: "objects", then
    // "objects/Player".
    return path.empty() ? std::string(key) : path + "/" + std::string(key);
}

}  // namespace

void DataNode::fail(const std::string& what) const {
    throw SceneError(*file_ + ": " + (path_.empty() ? std::string("(top level)") : path_) + ": " +
                     what);
}

bool DataNode::has(std::string_view key) const {
    // A member set to null still counts as present, so the getters then fail on its kind rather
    // than use the fallback. A value that is not an object has no members, so they return the
    // fallback.
    return json_->is_object() && json_->contains(key);
}

DataNode DataNode::at(std::string_view key) const {
    if (!json_->is_object()) fail("expected an object");
    auto it = json_->find(key);
    if (it == json_->end()) fail("missing \"" + std::string(key) + "\"");
    return DataNode(*it, *file_, join(path_, key));
}

DataNode DataNode::at(std::size_t index) const {
    if (!json_->is_array() || index >= json_->size()) fail("no element " + std::to_string(index));
    return DataNode((*json_)[index], *file_, join(path_, std::to_string(index)));
}

float DataNode::asFloat() const {
    if (!json_->is_number()) fail("expected a number");
    double v = json_->get<double>();
    // Checked as a double, before narrowing: 1e39 is finite here but past the largest float, about
    // 3.4e38.
    if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max())
        fail("number out of range");
    return static_cast<float>(v);
}

int DataNode::asInt() const {
    // Goes by how the number was written, so 3.0 is refused although its value is whole.
    if (!json_->is_number_integer()) fail("expected a whole number");
    // Unsigned values past the signed range would wrap to negatives when read as signed.
    if (json_->is_number_unsigned() &&
        json_->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        fail("whole number out of range");
    auto v = json_->get<long long>();
    // Catches what the unsigned test lets by: -3000000000 is stored as signed, fits a long long
    // and is refused here.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        fail("whole number out of range");
    return static_cast<int>(v);
}

bool DataNode::asBool() const {
    if (!json_->is_boolean()) fail("expected true or false");
    return json_->get<bool>();
}

std::string DataNode::asString() const {
    if (!json_->is_string()) fail("expected a string");
    return json_->get<std::string>();
}

Vec2 DataNode::asVec2() const {
    if (!json_->is_array() || json_->size() != 2) fail("expected 2 numbers");
    // Reading each element through at() puts its index in the path, so a bad second number is
    // reported at ".../1".
    return {at(std::size_t{0}).asFloat(), at(1).asFloat()};
}

Vec3 DataNode::asVec3() const {
    if (!json_->is_array() || json_->size() != 3) fail("expected 3 numbers");
    return {at(std::size_t{0}).asFloat(), at(1).asFloat(), at(2).asFloat()};
}

Vec4 DataNode::asColor() const {
    if (!json_->is_array() || (json_->size() != 3 && json_->size() != 4))
        fail("expected a colour of 3 or 4 numbers");
    // With three numbers the loop never touches the fourth component, which keeps its starting
    // value.
    Vec4 c{1.0f};
    for (std::size_t i = 0; i < json_->size(); ++i) {
        float v = at(i).asFloat();
        if (v < 0.0f || v > 1.0f) at(i).fail("colour components are in [0, 1]");
        c[static_cast<int>(i)] = v;
    }
    return c;
}

float DataNode::getFloat(std::string_view key, float fallback) const {
    return has(key) ? at(key).asFloat() : fallback;
}
float DataNode::getFloatIn(std::string_view key, float fallback, float lo, float hi,
                           std::string_view unit) const {
    // The fallback is returned as it is, without a check against lo and hi.
    if (!has(key)) return fallback;
    const DataNode node = at(key);
    const float v = node.asFloat();
    // Both ends are allowed. Written as a negated test so that a NaN bound refuses the value
    // instead of letting it through.
    if (!(v >= lo && v <= hi)) {
        std::string rule =
            std::string(key) + " is in [" + formatNumber(lo) + ", " + formatNumber(hi) + "]";
        if (!unit.empty()) rule += " " + std::string(unit);
        // Fails on the member's node rather than this one, so the path ends in the key.
        node.fail(rule);
    }
    return v;
}

int DataNode::getInt(std::string_view key, int fallback) const {
    return has(key) ? at(key).asInt() : fallback;
}
bool DataNode::getBool(std::string_view key, bool fallback) const {
    return has(key) ? at(key).asBool() : fallback;
}
std::string DataNode::getString(std::string_view key, const std::string& fallback) const {
    return has(key) ? at(key).asString() : fallback;
}
Vec2 DataNode::getVec2(std::string_view key, Vec2 fallback) const {
    return has(key) ? at(key).asVec2() : fallback;
}
Vec3 DataNode::getVec3(std::string_view key, Vec3 fallback) const {
    return has(key) ? at(key).asVec3() : fallback;
}
Vec4 DataNode::getColor(std::string_view key, Vec4 fallback) const {
    return has(key) ? at(key).asColor() : fallback;
}

void DataNode::expectObject() const {
    if (!json_->is_object()) fail("expected an object");
}

void DataNode::allowOnly(std::initializer_list<std::string_view> keys) const {
    allowOnly(std::span<const std::string_view>(keys.begin(), keys.size()));
}

void DataNode::allowOnly(std::span<const std::string_view> keys) const {
    // Needed before the loop: an empty array would pass unnoticed, and asking a non-object's
    // iterator for its key throws the JSON library's own exception, without file or path.
    expectObject();
    for (auto it = json_->begin(); it != json_->end(); ++it) {
        bool known = false;
        for (std::string_view k : keys)
            known = known || it.key() == k;
        // Stops at the first unknown key. The path names the object holding it, and the message
        // names the key.
        if (!known) fail("unknown key \"" + it.key() + "\"");
    }
}

}  // namespace pa
