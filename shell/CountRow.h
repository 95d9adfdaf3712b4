// A numbered row of scene objects (drinks, cake layers, ...) that shows a count: for a
// count n from 0 to the row's length the first n objects are shown and the rest hidden;
// any other n leaves the row as it is, so a count above the row keeps it full and a count
// below 0 keeps what it showed.
#pragma once

#include <span>

#include "platform/core/Ref.h"

namespace pa {
class GameObject;
}

namespace shell {

// Empty references in the row are skipped. Returns whether the count was in range (and so
// applied).
bool showCount(std::span<const pa::Ref<pa::GameObject>> row, int count);

}  // namespace shell
