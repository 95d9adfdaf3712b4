#include "platform/input/Keys.h"

namespace pa {

void Keys::press(std::string_view key) {
    // Key repeat of a held key is not a new press.
    if (held_.emplace(key).second) down_.emplace(key);
}

void Keys::release(std::string_view key) {
    auto it = held_.find(key);
    if (it != held_.end()) held_.erase(it);
}

}  // namespace pa
