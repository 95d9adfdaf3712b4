#include "platform/core/RefList.h"

#include <algorithm>
#include <utility>

namespace pa {

namespace {

// Storages let go of, kept with their room for lists refilled later: as many as the
// agents of a scene let go of between two searches, at most.
constexpr std::size_t kKeptStorages = 8;

template <class Shared>
std::vector<Shared*>& keptStorages() {
    // Never destroyed: a list may go after the static objects are gone.
    static auto* kept = new std::vector<Shared*>();
    return *kept;
}

}  // namespace

RefList::RefList(std::initializer_list<Item> items) : shared_(new Shared{1, items}) {}

RefList::RefList(const RefList& other) : shared_(other.shared_) {
    if (shared_) ++shared_->holders;
}

RefList::RefList(RefList&& other) noexcept : shared_(std::exchange(other.shared_, nullptr)) {}

RefList& RefList::operator=(const RefList& other) {
    // Taken before letting go of ours, which may be the same.
    Shared* taken = other.shared_;
    if (taken) ++taken->holders;
    release();
    shared_ = taken;
    return *this;
}

RefList& RefList::operator=(RefList&& other) noexcept {
    if (this != &other) {
        release();
        shared_ = std::exchange(other.shared_, nullptr);
    }
    return *this;
}

RefList::~RefList() {
    release();
}

std::vector<RefList::Item>& RefList::refill() {
    if (shared_ && shared_->holders > 1) release();
    if (!shared_) shared_ = takeStorage();
    shared_->items.clear();
    return shared_->items;
}

RefList::Shared* RefList::takeStorage() {
    auto& kept = keptStorages<Shared>();
    if (kept.empty()) return new Shared;
    // The roomiest, for the list that is about to be filled may be the longest.
    auto roomiest = std::max_element(kept.begin(), kept.end(), [](Shared* a, Shared* b) {
        return a->items.capacity() < b->items.capacity();
    });
    Shared* s = *roomiest;
    kept.erase(roomiest);
    s->holders = 1;
    return s;
}

void RefList::release() {
    if (shared_ && --shared_->holders == 0) {
        auto& kept = keptStorages<Shared>();
        if (kept.size() < kKeptStorages) {
            shared_->items.clear();
            kept.push_back(shared_);
        } else {
            delete shared_;
        }
    }
    shared_ = nullptr;
}

}  // namespace pa
