// Module-private. Capacity whose memory has been written once.
#pragma once

#include <cstddef>
#include <vector>

namespace pa::physics_detail {

// Gives `v` room for `count` elements without changing what it holds, and writes that
// room once: fresh pages cost a fault each on their first write (a whole field landing at
// once would meet hundreds in one step), so a world pays for them as it loads.
template <class T>
void reserveWritten(std::vector<T>& v, std::size_t count) {
    if (v.capacity() >= count) return;
    const std::size_t held = v.size();
    v.resize(count);
    v.resize(held);
}

}  // namespace pa::physics_detail
