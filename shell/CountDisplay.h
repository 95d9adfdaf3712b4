// The count display several games share: a numbered row of scene objects shows a count n
// by showing its first n objects and hiding the rest. A count outside [0, row length]
// leaves the row as it is, so a count past the row keeps counting with the row full.
#pragma once

#include <span>

#include "platform/core/Ref.h"

namespace pa {
class GameObject;
}

namespace shell {

// Applies `count` to `row`; unset entries are skipped. Returns whether the count was in
// range (and so applied).
bool showCount(std::span<const pa::Ref<pa::GameObject>> row, int count);

}  // namespace shell
