// The active objects of one tag, in creation order, for find-by-tag. A vector ordered by
// object id: spawns append, iteration is a straight walk. Removal leaves a hole that the
// walk skips; holes are swept out once they outnumber the members, so a walk costs at
// most about twice the number of matches.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"

namespace pa {

class TagList {
public:
    void insert(GameObject* object);
    void erase(GameObject* object);
    std::size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }
    GameObject* first() const;

    // Visits each member as (object, its id), in order; the id is read without touching the
    // object.
    template <class F>
    void forEach(F&& visit) const {
        for (const Entry& e : entries_)
            if (e.object) visit(e.object, e.handle);
    }

private:
    struct Entry {
        std::uint32_t id;
        ObjectId handle;
        GameObject* object;
    };
    std::vector<Entry>::iterator find(std::uint32_t id);
    void sweep();

    std::vector<Entry> entries_;
    std::size_t live_ = 0;
};

}  // namespace pa
