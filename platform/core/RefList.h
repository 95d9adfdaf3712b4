// A list of object references that copies in constant time: copies share one storage
// until one of them is changed, which then takes a storage of its own (copy on write).
// For a list that many scripts hold the same of, such as a list of every pickup lying
// that each of a crowd of agents keeps: one that copies the list another searched this frame costs
// nothing, and a reclaim reads a shared storage once, not once for each holder.
//
// Registered with a script's binder like a std::vector<Ref<GameObject>>. Not for use
// across threads: the count of holders is a plain integer, as the engine runs game code
// on one thread.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

#include "platform/core/Ref.h"

namespace pa {

class RefList {
public:
    using Item = Ref<GameObject>;

    RefList() = default;
    RefList(std::initializer_list<Item> items);
    RefList(const RefList& other);
    RefList(RefList&& other) noexcept;
    RefList& operator=(const RefList& other);
    RefList& operator=(RefList&& other) noexcept;
    ~RefList();

    std::size_t size() const { return shared_ ? shared_->items.size() : 0; }
    bool empty() const { return size() == 0; }
    const Item* data() const { return shared_ ? shared_->items.data() : nullptr; }
    const Item* begin() const { return data(); }
    const Item* end() const { return data() + size(); }
    const Item& operator[](std::size_t i) const { return shared_->items[i]; }
    operator std::span<const Item>() const { return {data(), size()}; }

    // The items emptied, to be filled anew: the room of the old ones is kept when no
    // other list shares them.
    std::vector<Item>& refill();
    void clear() { refill(); }
    template <class It>
    void assign(It first, It last) {
        refill().assign(first, last);
    }

    // The same for lists that share their storage (nullptr when empty and never filled).
    const void* storage() const { return shared_; }

private:
    struct Shared {
        std::size_t holders = 1;
        std::vector<Item> items;
    };
    // A storage for a list that is refilled: one let go of before, with its room, when
    // there is one. A list of every pickup lying is megabytes whose fresh pages would each
    // fault in at first write, in the frame of the search.
    static Shared* takeStorage();
    void release();

    Shared* shared_ = nullptr;
};

}  // namespace pa
