#include "platform/core/RefList.h"

#include <utility>

namespace pa {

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
    if (!shared_) shared_ = new Shared;
    shared_->items.clear();
    return shared_->items;
}

void RefList::release() {
    if (shared_ && --shared_->holders == 0) delete shared_;
    shared_ = nullptr;
}

}  // namespace pa
