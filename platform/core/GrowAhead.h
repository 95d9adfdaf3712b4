// Growing the tables that grow with a scene's objects (the id table, a tag's members, the
// physics entries) ahead of need. A vector doubles its room when full, and copying a table of
// a hundred thousand entries into fresh memory faults in hundreds of pages, a few milliseconds
// on a virtual machine: in the frame of the spawn that filled it, with every other table of
// the same length, which fills in the same spawn. On the desktop a table that has grown large
// takes room for many times its size at once instead, between two light frames: that room is
// address space, whose pages the system brings in only as the table fills them, one every few
// hundred spawns. On the web reserved memory is real at once: a table there doubles ahead,
// when close to full.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/core/Constants.h"

namespace pa {

// The room a large table takes at once on the desktop, in bytes.
inline constexpr std::size_t kGrowAheadRoomBytes = std::size_t{32} << 20;

// Grows `table` ahead of need when it has kGrowAheadFrom entries of room or more; returns
// whether it did. Past its reserved room (or on the web) it doubles when within an eighth of
// full.
template <class T>
bool growAhead(std::vector<T>& table) {
    const std::size_t room = table.capacity();
    if (room < kGrowAheadFrom) return false;
#ifndef __EMSCRIPTEN__
    const std::size_t reserved = std::max(kGrowAheadFrom, kGrowAheadRoomBytes / sizeof(T));
    if (room < reserved) {
        table.reserve(reserved);
        return true;
    }
#endif
    if (table.size() < room - room / 8) return false;
    table.reserve(2 * room);
    return true;
}

}  // namespace pa
