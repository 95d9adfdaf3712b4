// The count display many games share: a numbered row of objects (s1 ... s10) shows a
// count n by showing its first n objects and hiding the rest. A count outside 0..N leaves
// the row as it is, so a count above the row keeps counting with the row full.
#pragma once

#include <cstddef>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace shell {

template <std::size_t N>
void showCount(const pa::Ref<pa::GameObject> (&row)[N], int n) {
    if (n < 0 || n > static_cast<int>(N)) return;
    for (std::size_t i = 0; i < N; ++i)
        if (row[i]) row[i]->setActive(static_cast<int>(i) < n);
}

}  // namespace shell
