#include "platform/input/Keys.h"

#include <algorithm>

namespace pa {

namespace {

// Adds `key` in name order; false when it was there already.
bool insertSorted(std::vector<std::string>& keys, std::string_view key) {
    auto at = std::lower_bound(keys.begin(), keys.end(), key,
                               [](const std::string& k, std::string_view v) { return k < v; });
    if (at != keys.end() && *at == key) return false;
    keys.emplace(at, key);
    return true;
}

}  // namespace

void Keys::press(std::string_view key) {
    // Key repeat of a held key is not a new press.
    if (insertSorted(held_, key)) insertSorted(down_, key);
}

void Keys::release(std::string_view key) {
    auto it = std::find(held_.begin(), held_.end(), key);
    if (it != held_.end()) held_.erase(it);
}

}  // namespace pa
