#include "platform/core/TagList.h"

#include <algorithm>

namespace pa {

namespace {
// Below this many holes a sweep is not worth its pass.
constexpr std::size_t kMinHolesToSweep = 32;
}  // namespace

std::vector<TagList::Entry>::iterator TagList::find(std::uint32_t id) {
    return std::lower_bound(entries_.begin(), entries_.end(), id,
                            [](const Entry& e, std::uint32_t v) { return e.id < v; });
}

void TagList::insert(GameObject* object) {
    const std::uint32_t id = object->id();
    if (entries_.empty() || entries_.back().id < id) {
        entries_.push_back({id, object->handle(), object});
        ++live_;
        return;
    }
    auto it = find(id);
    if (it != entries_.end() && it->id == id) {
        if (!it->object) ++live_;
        it->handle = object->handle();
        it->object = object;
        return;
    }
    entries_.insert(it, {id, object->handle(), object});
    ++live_;
}

void TagList::erase(GameObject* object) {
    auto it = find(object->id());
    if (it == entries_.end() || it->object != object) return;
    it->object = nullptr;
    --live_;
    const std::size_t holes = entries_.size() - live_;
    if (holes > kMinHolesToSweep && holes > live_) sweep();
}

void TagList::sweep() {
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.object; }),
        entries_.end());
}

GameObject* TagList::first() const {
    for (const Entry& e : entries_)
        if (e.object) return e.object;
    return nullptr;
}

}  // namespace pa
