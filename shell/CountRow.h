// A numbered row of scene objects (drinks, cake layers, carried sand, dirt spots, ...) that
// shows a count: for a count n from 0 to the row's length the first n objects are shown and
// the rest hidden; any other n leaves the row as it is, so a count above the row keeps it
// full and a count below 0 keeps what it showed. Every game that shows a count this way goes
// through here; one whose first row entry has a field name of its own (`dirt` ahead of
// `crap` ... `crap11`) joins them into one list in the hook that applies the count.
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
