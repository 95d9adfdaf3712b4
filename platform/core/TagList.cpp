#include "platform/core/TagList.h"

#include <algorithm>
#include <atomic>

#include "platform/core/GrowAhead.h"

namespace pa {

namespace {
// Below this many holes a sweep is not worth its pass.
constexpr std::size_t kMinHolesToSweep = 32;

// Stamps for changes, from one count for every list of every scene: a stamp is never
// seen twice, so a search kept from a scene gone cannot pass for one of the next.
std::uint64_t nextChange() {
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}
}  // namespace

std::size_t TagList::find(std::uint32_t order) const {
    return static_cast<std::size_t>(std::lower_bound(order_.begin(), order_.end(), order) -
                                    order_.begin());
}

void TagList::insert(GameObject* object) {
    changes_ = nextChange();
    const std::uint32_t order = object->id();
    std::size_t i = order_.empty() || order_.back() < order ? order_.size() : find(order);
    if (i < order_.size() && order_[i] == order) {
        if (!objects_[i]) ++live_;
        handles_[i] = object->handle();
        objects_[i] = object;
        return;
    }
    const auto at = static_cast<std::ptrdiff_t>(i);
    order_.insert(order_.begin() + at, order);
    handles_.insert(handles_.begin() + at, object->handle());
    objects_.insert(objects_.begin() + at, object);
    ++live_;
}

void TagList::erase(GameObject* object) {
    const std::size_t i = find(object->id());
    if (i == order_.size() || objects_[i] != object) return;
    changes_ = nextChange();
    objects_[i] = nullptr;
    handles_[i] = ObjectId{};
    --live_;
    const std::size_t holes = order_.size() - live_;
    if (holes > kMinHolesToSweep && 4 * holes > live_) sweep();
}

bool TagList::growAhead() {
    return pa::growAhead(order_) || pa::growAhead(handles_) || pa::growAhead(objects_);
}

void TagList::sweep() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        if (!objects_[i]) continue;
        order_[kept] = order_[i];
        handles_[kept] = handles_[i];
        objects_[kept] = objects_[i];
        ++kept;
    }
    order_.resize(kept);
    handles_.resize(kept);
    objects_.resize(kept);
}

GameObject* TagList::first() const {
    for (GameObject* o : objects_)
        if (o) return o;
    return nullptr;
}

}  // namespace pa
