// The active objects of one tag, in creation order, for find-by-tag. A vector ordered by
// object id: spawns append, iteration is a straight walk. Removal leaves a hole that the
// walk skips; holes are swept out once they are a quarter of the members, so a walk costs
// at most about 1.25 times the number of matches.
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
    // The stamp of the last insert or erase, unique among all lists (0 before any): the
    // members are the same as long as it is.
    std::uint64_t changes() const { return changes_; }
    bool empty() const { return live_ == 0; }
    // Grows one of its tables ahead of need (growAhead); returns whether it did.
    bool growAhead();
    GameObject* first() const;

    // Visits each member as (object, its id), in order; the id is read without touching the
    // object. Holes are told by the id, so a visit that uses the id alone reads nothing else.
    template <class F>
    void forEach(F&& visit) const {
        for (std::size_t i = 0; i < handles_.size(); ++i)
            if (!handles_[i].isNone()) visit(objects_[i], handles_[i]);
    }

private:
    std::size_t find(std::uint32_t order) const;
    void sweep();

    // Side by side for each place: the member's creation number (the order), its id (none
    // in a hole) and the object (nullptr in a hole). A search for ids reads 8 bytes a
    // place: a list of thousands of pickups may be walked every second.
    std::vector<std::uint32_t> order_;
    std::vector<ObjectId> handles_;
    std::vector<GameObject*> objects_;
    std::size_t live_ = 0;
    std::uint64_t changes_ = 0;
};

}  // namespace pa
